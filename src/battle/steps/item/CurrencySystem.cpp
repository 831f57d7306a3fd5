/*
 * Changes each player's currency and reports every change to the currency event buffer and the
 * battle log. The timed payout counts frames per player and turns full periods into units, while a
 * buff's grant or cost is applied at once. Both keep the balance between 0 and MaximumCurrency.
 */
#include "battle/steps/item/CurrencySystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/state/GameState.h"

#include "math/MathUtility.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::CurrencySystem {

namespace {

void Check(int64_t simulateFrame, GameState& state, int32_t player, int32_t period) {
    PlayerCurrencyState& counter = state.PlayerCurrencyStates[player];
    if (counter.Frame < period)
        return;
    // Whole periods are paid and the rest stays in the counter: 65 frames at a period of 30 pay 2
    // and leave 5.
    const int32_t amount = counter.Frame / period;
    counter.Frame -= amount * period;
    state.CurrencyEventBuffer.Enqueue({simulateFrame, player, MoneySource::OverTime, amount});
    int32_t& currency = state.PlayerCurrencies[player];
    currency = std::min(state.Setting->MaximumCurrency, std::max(currency + amount, 0));
    state.BattleLogEventBuffer.Enqueue(BattleLogEventFactory::CreateEarnCurrencyEvent(simulateFrame, player, amount));
}

} // namespace

void UpdateCurrencyDispense(int64_t simulateFrame, GameState& state) {
    FixedDispense(simulateFrame, state);
}

void FixedDispense(int64_t simulateFrame, GameState& state) {
    const auto period = static_cast<int32_t>(state.Setting->CurrencyRecoveryFrame.LogicFrame());
    // Also protects the division by the period.
    if (period < 1)
        return;
    for (int32_t player = 0; player < state.PlayerCurrencyStates.Length(); ++player) {
        if (state.PlayerCurrencies[player] >= state.Setting->MaximumCurrency)
            continue;
        state.PlayerCurrencyStates[player].Frame += 1;
        Check(simulateFrame, state, player, period);
    }
}

void UpdateCurrencyFromBuff(int64_t simulateFrame, GameState& state, int32_t targetPlayerIndex, int32_t amount) {
    const int32_t maximum = state.Setting->MaximumCurrency;
    int32_t& currency = state.PlayerCurrencies[targetPlayerIndex];
    const int32_t sum = currency + amount;
    // With a maximum of 10, adding 5 to 8 reports 2, and taking 5 from 3 reports -3.
    const int32_t change = sum > maximum ? maximum - currency : (sum < 0 ? -currency : amount);
    currency = MathUtility::Clamp(sum, 0, maximum);
    state.CurrencyEventBuffer.Enqueue({simulateFrame, targetPlayerIndex, MoneySource::PickUp, change});
    state.BattleLogEventBuffer.Enqueue(
        BattleLogEventFactory::CreateEarnCurrencyEvent(simulateFrame, targetPlayerIndex, change));
}

} // namespace Dravik::ZQ::GameCore::CurrencySystem
