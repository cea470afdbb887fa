#pragma once
// The end-of-level cash panel: it banks the level's cash into the wallet the moment it starts,
// then counts the level figure down into the wallet figure, with the coin sounds running while
// coins move.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class CashStatsManager : public ComponentOf<CashStatsManager> {
public:
    static constexpr std::string_view kTypeName = "CashStatsManager";
    static void describe(SchemaBuilder<CashStatsManager>& b);

    Handle<Text> ECash;
    Handle<Text> TCash;
    Handle<Text> earncashnew;
    Handle<GameObject> CoinSoundSource, CoinSoundSource2;

    static constexpr float kCountDelay = 0.1f;

    void onFirstFrame() override;
    void onFrame() override;
    void StartECashAnimation() { StartAnim = true; }

    int levelFigure() const { return CurrentCashValue; }
    int walletFigure() const { return TotalCashLocalValue; }

private:
    int CurrentCashValue = 0;
    int TotalCashLocalValue = 0;
    bool StartAnim = false;

    void coinSounds(bool on);
};

}  // namespace qv
