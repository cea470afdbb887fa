#include "game/items/CashStatsManager.hpp"

#include <string>

namespace qv {

void CashStatsManager::describe(SchemaBuilder<CashStatsManager>& b) {
    using C = CashStatsManager;
    b.field("ECash", &C::ECash)
        .field("TCash", &C::TCash)
        .field("earncashnew", &C::earncashnew)
        .field("CoinSoundSource", &C::CoinSoundSource)
        .field("CoinSoundSource2", &C::CoinSoundSource2)
        .readOnly("CurrentCashValue", "int", [](const C& c) { return Value(c.levelFigure()); })
        .readOnly("TotalCashLocalValue", "int", [](const C& c) { return Value(c.walletFigure()); })
        .op("StartECashAnimation", &C::StartECashAnimation);
}

// The wallet is credited at once, so leaving the panel early loses nothing; the count only
// shows it. Once per panel: a panel shown again without being made anew does not credit again.
void CashStatsManager::onFirstFrame() {
    SettingsStore& store = runtime().store;
    TotalCashLocalValue = store.getInt("TOTAL_CASH", 0);
    const int earned = store.getInt("CURRENT_CASH", 0);
    store.setInt("TOTAL_CASH", TotalCashLocalValue + earned);
    StartAnim = false;
    CurrentCashValue = earned;
    schedule("StartECashAnimation", kCountDelay);
}

void CashStatsManager::coinSounds(bool on) {
    for (const Handle<GameObject>* s : {&CoinSoundSource, &CoinSoundSource2})
        if (GameObject* o = s->get()) o->setActive(on);
}

void CashStatsManager::onFrame() {
    if (Text* t = ECash.get()) t->text = std::to_string(CurrentCashValue);
    if (Text* t = TCash.get()) t->text = std::to_string(TotalCashLocalValue);
    if (!StartAnim || CurrentCashValue <= 0) return coinSounds(false);
    const int step = CurrentCashValue >= 300 ? 80 : (CurrentCashValue >= 50 ? 40 : 4);
    CurrentCashValue -= step;
    TotalCashLocalValue += step;
    if (runtime().store.getInt("SOUND", 0) == 1) coinSounds(true);
}

}  // namespace qv
