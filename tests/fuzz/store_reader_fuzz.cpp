// The settings reader: whatever a file holds, what it keeps is written back and read again
// whole, with the same values (the store never writes what it would then refuse).
#include <string>

#include "engine/settings_store.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qv::StoreDocument doc = qv::readStoreDocument(text);
    if (!doc.readable) {
        QV_FUZZ_CHECK(doc.values.empty());
        return 0;
    }
    for (const int indent : {-1, 2}) {
        const qv::StoreDocument again =
            qv::readStoreDocument(qv::writeStoreDocument(doc.values, indent));
        QV_FUZZ_CHECK(again.readable);
        QV_FUZZ_CHECK(again.dropped.empty());
        QV_FUZZ_CHECK(again.values == doc.values);
    }
    return 0;
}
