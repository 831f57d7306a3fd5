// Tasks that choose and play a bot's buttons, stick and items, written into its final action array.

#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "bots/containers/SimpleLinkedList.h"
#include "bots/tasks/BotTasks.h"
#include "bots/tasks/TaskSupport.h"
#include "bots/tree/TreeTypes.h"

#include <cmath>

namespace Dravik::ZQ::AI {
namespace {

using GameCore::AIAction;
using GameCore::ButtonAction;
using GameCore::ButtonActionCode;
using GameCore::JoystickState;

using LastStartFrames = std::map<int32_t, int64_t>;

// Positions in the final action array, taken from `ZQActionCode` so that the tasks below index it
// the same way. `kFirstButton` is a base: an entry's `Button` value is added to it to find that
// button's place.
constexpr size_t kJoystickLevel = static_cast<size_t>(ZQActionCode::JoystickLevel);
constexpr size_t kJoystickDirection = static_cast<size_t>(ZQActionCode::JoystickDirection);
constexpr size_t kHoldItem = static_cast<size_t>(ZQActionCode::HoldItem);
constexpr size_t kUseItem = static_cast<size_t>(ZQActionCode::UseItem);
constexpr size_t kFirstButton = static_cast<size_t>(ZQActionCode::Button_Attack);

/// Picks one of a design list of bot actions by weight, among those whose restrictions hold and that are not cooling
/// down. `DoAction` plays it.
class RandomAction final : public StateTask {
public:
    /// A reusable selection of positions of an array, in the order selected.
    template <typename T>
    class DiscreteArraySegment {
    public:
        // Points the selection at another array and drops the old positions, which would be
        // meaningless there. The vector keeps its capacity, so later selections seldom allocate.
        void SetArray(const ReadOnlyArray<T>& array) {
            _array = &array;
            _activeIndex.clear();
        }
        void Add(int32_t index) { _activeIndex.push_back(index); }
        void Clear() { _activeIndex.clear(); }
        int32_t Count() const { return static_cast<int32_t>(_activeIndex.size()); }
        // `i` counts within the selection, not within the array: after `Add(2)` and `Add(5)`,
        // index 1 reads array element 5. `SetArray` must have been called, and `i` must be below
        // `Count()`.
        const T& operator[](int32_t i) const { return (*_array)[_activeIndex[static_cast<size_t>(i)]]; }

    private:
        // Not owned; the array has to stay alive for as long as the selection is read.
        const ReadOnlyArray<T>* _array = nullptr;
        std::vector<int32_t> _activeIndex;
    };

    // The strings are the field names under which the task's shared variables are bound.
    // `ActionFrames` is also bound by `DoAction`, which records the start frames that the cooldown
    // test here reads.
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("ActionID", _actionID);
        fields.Shared("EnemyDistance", _enemyDistance);
        fields.Shared("ActionFrames", _actionFrames);
        fields.Shared("Rnd", _rnd);
        fields.Shared("Action", _action);
    }

    // Works in two passes: `Select` gathers the eligible actions, then a weighted draw picks one.
    // `Action` is written only on success, so each failure leaves the earlier choice in place.
    TaskStatus Run(const GameState& state) override {
        const auto* data = GameCore::StaticDataManager<GameCore::AIActionData>::Instance().TryGetData(*_actionID);
        if (!data)
            return TaskStatus::Failure;
        Select(state, *data);
        if (_actionArray.Count() == 0)
            return TaskStatus::Failure;

        // The weights of the eligible actions alone are summed, so an action that is ruled out
        // passes its share of the chance to the others.
        int32_t total = 0;
        for (int32_t i = 0; i < _actionArray.Count(); ++i)
            total += _actionArray[i].Weight;
        // Weights that sum to nothing leave no action to pick.
        if (total <= 0)
            return TaskStatus::Failure;
        int32_t r = _rnd->Next(0, total);
        // Walks the weights, taking each from the draw until it drops below zero. With weights 3,
        // 0 and 5 the total is 8: a draw of 2 gives -1 at the first action, while a draw of 3
        // gives 0, 0 and then -5, which picks the third. A weight of 0 can't turn the draw
        // negative, so such an action is not picked.
        for (int32_t i = 0; i < _actionArray.Count(); ++i) {
            r -= _actionArray[i].Weight;
            if (r < 0) {
                *_action = _actionArray[i];
                return TaskStatus::Success;
            }
        }
        return TaskStatus::Failure;
    }

private:
    // Rebuilds the selection from nothing on each run. An action has to pass every threshold and
    // its cooldown; the bot's own values are read once, before the loop, so all actions are judged
    // against the same figures.
    void Select(const GameState& state, const GameCore::AIActionData& data) {
        const auto& character = state.PlayerCharacterStates[*_self];
        const auto hp = static_cast<float>(character.HP);
        const auto ap = static_cast<float>(character.AP);
        const auto en = static_cast<float>(character.EN);
        const auto currency = static_cast<float>(state.PlayerCurrencies[*_self]);
        const int64_t now = state.CurrentFrame();
        _actionArray.SetArray(data.AIActions);
        for (int32_t i = 0; i < data.AIActions.Length(); ++i) {
            const AIAction& action = data.AIActions[i];
            const auto& restriction = action.Restriction;
            if (!restriction.HPThreshold.Contains(hp) || !restriction.APThreshold.Contains(ap) ||
                !restriction.ENThreshold.Contains(en) || !restriction.CurrencyThreshold.Contains(currency) ||
                !restriction.DistanceThreshold.Contains(*_enemyDistance))
                continue;
            // A missing entry counts from frame 0 of the battle.
            const int64_t lastStart = _actionFrames->try_emplace(action.ID, 0).first->second;
            // The cooldown runs from the action's start, not its end, since `DoAction` stores the
            // frame on which it began. For an action not yet played the stored frame is 0, so with
            // a `CoolDown` of 300 it is refused at frame 299 and allowed from frame 300.
            if (now - lastStart < action.CoolDown)
                continue;
            // Stores the position rather than the action, so the selection stays cheap and keeps
            // the order of the design list.
            _actionArray.Add(i);
        }
    }

    Shared<int32_t> _self;
    Shared<int32_t> _actionID;
    Shared<float> _enemyDistance;
    Shared<LastStartFrames> _actionFrames;
    Shared<Random> _rnd;
    Shared<AIAction> _action;
    DiscreteArraySegment<AIAction> _actionArray;
};

/// Plays a bot action's timed script of presses. Each entry is held for at least one tick; the tick that releases the
/// last one still runs, so that the releases reach the battle, and the next succeeds.
class DoAction final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("Action", _action);
        fields.Shared("ActionFrames", _actionFrames);
        fields.Shared("FinalAction", _finalAction);
    }

    // Prepares a fresh playback: fixes the frame and facing that the script is measured from,
    // stamps the cooldown and queues the entries. Without a state, both frame and facing start
    // from zero.
    void OnStart() override {
        const GameState* state = State();
        _startFrame = state ? state->CurrentFrame() : 0;
        _lastFrame = 0;
        _currentFrame = 0;
        // Taken once, so a bot that turns during the script still moves in the directions set at
        // its start. The camera, by contrast, is read anew at each stick press.
        _rotation = state ? state->PlayerTransforms[*_self].Rotation : Fix16::Zero;
        (*_actionFrames)[_action->ID] = _startFrame;
        // An earlier run may have been cut short with entries left in any of the lists; those
        // would upset the completion count and replay old presses.
        _totalActions.Clear();
        _runningActions.Clear();
        _completeActions.Clear();
        for (const ButtonAction& entry : _action->ButtonActions)
            _totalActions.AddLast(entry);
        // Counted while all entries still wait here, because `Run` moves them out. It is the
        // number that the completed list must reach.
        _totalCount = _totalActions.Count();
    }

    // Releases what is due, then presses what is due, then decides whether the script has ended.
    // The order matters: when one entry ends on the tick another begins on the same button or
    // stick, the press is written last and stands.
    TaskStatus Run(const GameState& state) override {
        _lastFrame = _currentFrame;
        // Script frames count from the start of the task, so an entry with start frame 0 is
        // pressed on the first tick if that falls on the starting frame.
        _currentFrame = state.CurrentFrame() - _startFrame;

        for (auto* node = _runningActions.First(); node;) {
            // Read before the node may be removed from the list, as the loop could not continue
            // from a removed node.
            auto* next = node->Next;
            // Compared with `<=` rather than `==`, so an entry whose end frame falls between two
            // ticks is still released on the next one.
            if (node->Value.EndFrame.LogicFrame() <= _currentFrame) {
                Release(state, node->Value);
                _completeActions.AddLast(node->Value);
                _runningActions.Remove(node);
            }
            node = next;
        }
        for (auto* node = _totalActions.First(); node;) {
            auto* next = node->Next;
            if (node->Value.StartFrame.LogicFrame() <= _currentFrame) {
                Press(state, node->Value);
                // The release pass of this tick is already over, so the entry can be let go on the
                // next tick at the earliest. An entry that starts and ends at frame 5 is pressed
                // at 5 and, if ticks come on each frame, released at 6.
                _runningActions.AddLast(node->Value);
                _totalActions.Remove(node);
            }
            node = next;
        }

        // `_delayFrame` is 1 when the previous tick found the script complete. On the tick of the
        // last release it is still 0, so `Running` is returned and the flag set; the tick after
        // turns the status to `Success`. On a first run it starts at 1, so an empty script
        // succeeds at once.
        if (_delayFrame == 1)
            _status = TaskStatus::Success;
        if (_completeActions.Count() == _totalCount) {
            const TaskStatus result = _status;
            _delayFrame = 1;
            return result;
        }
        // Entries remain, so both fields are put back. This also undoes the `Success` set just
        // above when the flag was left at 1 by an earlier playback.
        _delayFrame = 0;
        _status = TaskStatus::Running;
        return TaskStatus::Running;
    }

private:
    // Called once per entry, on the tick it starts; the value is not written again while the entry
    // is held.
    void Press(const GameState& state, const ButtonAction& entry) {
        switch (entry.ActionCode) {
        case ButtonActionCode::Button:
            WriteEntry(*_finalAction, kFirstButton + static_cast<size_t>(entry.Button), 1);
            break;
        case ButtonActionCode::Joystick: {
            // Given from the bot's facing at the start, sent from its camera, as a player's stick would be.
            const Fix16 camera = state.PlayerTransformAugments[*_self].CameraRotation;
            // The direction is a step on a circle of 256. With a relative facing of 200 and a
            // scripted angle of 100, the sum 300 wraps to 44.
            const int32_t d = JoystickState::GetDirectionIndexFromGameRadian(_rotation - camera);
            WriteEntry(*_finalAction, kJoystickLevel, entry.JoystickLevel);
            WriteEntry(*_finalAction, kJoystickDirection, static_cast<float>((d + entry.JoystickAngle) % 256));
            break;
        }
        // Slots count from 0 but are sent from 1, because 0 in this entry means that no item is
        // used.
        case ButtonActionCode::Item: WriteEntry(*_finalAction, kUseItem, static_cast<float>(entry.Button + 1)); break;
        }
    }

    void Release(const GameState&, const ButtonAction& entry) {
        switch (entry.ActionCode) {
        case ButtonActionCode::Button:
            // A button's release is a value of its own, 2, not a return to 0. The stick and the
            // item entry simply go back to 0.
            WriteEntry(*_finalAction, kFirstButton + static_cast<size_t>(entry.Button), 2);
            break;
        case ButtonActionCode::Joystick:
            WriteEntry(*_finalAction, kJoystickLevel, 0);
            WriteEntry(*_finalAction, kJoystickDirection, 0);
            break;
        case ButtonActionCode::Item: WriteEntry(*_finalAction, kUseItem, 0); break;
        }
    }

    Shared<int32_t> _self;
    Shared<AIAction> _action;
    Shared<LastStartFrames> _actionFrames;
    Shared<Dravik::AI::FloatArray> _finalAction;
    int64_t _startFrame = 0;
    int64_t _lastFrame = 0;
    int64_t _currentFrame = 0;
    int32_t _delayFrame = 1;
    int32_t _totalCount = 0;
    // An entry moves one way, from total to running to complete, and is in exactly one list
    // between ticks. The three counts therefore add up to `_totalCount`.
    SimpleLinkedList<ButtonAction> _totalActions;
    SimpleLinkedList<ButtonAction> _runningActions;
    SimpleLinkedList<ButtonAction> _completeActions;
    TaskStatus _status = TaskStatus::Inactive;
    Fix16 _rotation;
};

/// A distance drawn from the action's range.
class RandomActionDistance final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Action", _action);
        fields.Shared("Rnd", _rndVariable);
        fields.Shared("Distance", _distance);
    }
    // Keeps a pointer to the generator, not a copy, so that the draws advance the shared one.
    void OnStart() override {
        if (!_rnd)
            _rnd = &*_rndVariable;
    }
    TaskStatus OnUpdate() override {
        // The draw scales the width of the range: with a minimum of 2, a maximum of 6 and a draw
        // of 0.25, the distance is 3. Equal bounds give that same value whatever is drawn.
        const auto& range = _action->RandomRange;
        *_distance = range.Min + (range.Max - range.Min) * _rnd->Next();
        return TaskStatus::Success;
    }

private:
    Shared<AIAction> _action;
    Shared<Random> _rndVariable;
    Shared<float> _distance;
    Random* _rnd = nullptr;
};

/// Turns a move direction (x sideways, y forward, in world XZ) into the stick, relative to the bot's camera.
class MoveInputToFinalAction final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("MoveDir", _moveDir);
        fields.Shared("IsRun", _isRun);
        fields.Shared("FinalAction", _finalAction);
    }
    TaskStatus Run(const GameState& state) override {
        // Both directions are first turned into steps of the same 256-step circle, so that taking
        // one from the other gives the stick's direction as seen from the camera.
        const int32_t c =
            JoystickState::GetDirectionIndexFromGameRadian(state.PlayerTransformAugments[*_self].CameraRotation);
        const int32_t m = JoystickState::GetDirectionIndexFromCartesianCoordinate(_moveDir->X, _moveDir->Y);
        // In C++ the remainder of a negative number is negative, hence the added 256 and second
        // remainder. For a move step of 10 and a camera step of 200, -190 becomes 66.
        WriteEntry(*_finalAction, kJoystickDirection, static_cast<float>(((m - c) % 256 + 256) % 256));
        // The length of the move direction sets how far the stick is pushed: a length of 0.5 gives
        // 50 when running and 25 when walking.
        const float level = _moveDir->Magnitude() * (*_isRun ? 100.0f : 50.0f);
        WriteEntry(*_finalAction, kJoystickLevel,
                   static_cast<float>(static_cast<uint8_t>(DefaultInputEventGenerator::Truncate(level))));
        return TaskStatus::Success;
    }

private:
    Shared<int32_t> _self;
    Shared<FloatVec2> _moveDir;
    Shared<bool> _isRun;
    Shared<Dravik::AI::FloatArray> _finalAction;
};

/// Uses an item, with the stick let go.
class UseItem final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        fields.Shared("State", _state);
        fields.Shared("ItemSlot", _itemSlot);
        fields.Shared("FinalAction", _finalAction);
    }
    TaskStatus OnUpdate() override {
        // Sent from 1, the same encoding as the item entries of `DoAction`, so slot 0 writes 1.
        WriteEntry(*_finalAction, kUseItem, static_cast<float>(*_itemSlot + 1));
        WriteEntry(*_finalAction, kJoystickLevel, 0);
        WriteEntry(*_finalAction, kJoystickDirection, 0);
        return TaskStatus::Success;
    }

private:
    Shared<int32_t> _self;
    Shared<GameState*> _state;
    Shared<int32_t> _itemSlot;
    Shared<Dravik::AI::FloatArray> _finalAction;
};

/// Writes a shop entry into the hold-item entry, which the battle does not read: a bot pays for an item by using it.
class BuyItem final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("ItemID", _itemID);
        fields.Shared("FinalAction", _finalAction);
    }
    // Checks that the item exists, is affordable, is on sale and is within its limit. The array is
    // written only after all four hold, so a failure leaves it untouched.
    TaskStatus Run(const GameState& state) override {
        const auto* item = GameCore::StaticDataManagerHelper::TryGetItemData(*_itemID);
        if (!item || state.PlayerCurrencies[*_self] < item->Price)
            return TaskStatus::Failure;
        const auto& shop = state.Setting->ShopItems;
        const auto found = std::find(shop.begin(), shop.end(), *_itemID);
        if (found == shop.end())
            return TaskStatus::Failure;
        // The position in the shop list, not the item's ID, is what purchases are counted by and
        // what is written below.
        const auto shopIndex = static_cast<int32_t>(found - shop.begin());
        // A bot may buy an entry until it has bought it `PurchaseLimit` times. The battle itself counts no purchases
        // (a player pays each time an item is used), so the count is the one that the state was made with.
        if (state.PlayerItemPurchaseCount(*_self, shopIndex) >= item->PurchaseLimit)
            return TaskStatus::Failure;
        // Counted from 1, so the first shop entry differs from the 0 of a cleared array.
        WriteEntry(*_finalAction, kHoldItem, static_cast<float>(shopIndex + 1));
        return TaskStatus::Success;
    }

private:
    Shared<int32_t> _self;
    Shared<int32_t> _itemID;
    Shared<Dravik::AI::FloatArray> _finalAction;
};

// Gives the variable a new zeroed array with one place for each code below `ZQActionCode::Count`,
// so that the positions used by the other tasks exist. The old array is replaced, not resized:
// whoever else holds a pointer to it keeps the old one.
class SetFinalActionSize final : public Task {
public:
    void Bind(TaskFields& fields) override { fields.Shared("Source", _source); }
    TaskStatus OnUpdate() override {
        *_source = std::make_shared<std::vector<float>>(static_cast<size_t>(ZQActionCode::Count), 0.0f);
        return TaskStatus::Success;
    }

private:
    Shared<Dravik::AI::FloatArray> _source;
};

// Zeroes the values in place, keeping the array's size and identity, so other holders of the same
// array see the change. With no array set there is nothing to clear, and the task still succeeds.
class ResetFloatArray final : public Task {
public:
    void Bind(TaskFields& fields) override { fields.Shared("Array", _array); }
    TaskStatus OnUpdate() override {
        if (*_array)
            std::fill(_array->get()->begin(), _array->get()->end(), 0.0f);
        return TaskStatus::Success;
    }

private:
    Shared<Dravik::AI::FloatArray> _array;
};

} // namespace

// The task classes are local to this source, so registration is how trees reach them. The strings
// are the names that trees use, so changing one breaks the trees that refer to it, even though the
// code still compiles.
void RegisterActionTasks(BT::TreeTypes& types) {
    types.AddTask<RandomAction>("RandomAction");
    types.AddTask<DoAction>("DoAction");
    types.AddTask<RandomActionDistance>("RandomActionDistance");
    types.AddTask<MoveInputToFinalAction>("MoveInputToFinalAction");
    types.AddTask<UseItem>("UseItem");
    types.AddTask<BuyItem>("BuyItem");
    types.AddTask<SetFinalActionSize>("SetFinalActionSize");
    types.AddTask<ResetFloatArray>("ResetFloatArray");
}

} // namespace Dravik::ZQ::AI
