/*
 * Declares the mark service and the record behind its temporary mark types. Each bus handler only
 * forwards to the public method a direct caller would use, so both routes obey the same checks.
 * What the service remembers about marks is kept in containers keyed by mark id, while the drawing
 * is left to the three referenced views. The subscriptions last from Initlize until the component
 * is destroyed.
 */
#pragma once

#include "client/battlescreen/MarkKeys.h"
#include "client/gamedata/MarkTypes.h"
#include "client/host/ClientNames.h"
#include "client/hud/HudWidgets.h"
#include "engine/core/Component.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Dravik::ZQ {

using Gameplay::ZQ::MapInitlizeData;
using Gameplay::ZQ::MarkColorConfig;
using Gameplay::ZQ::MarkConfig;
using Gameplay::ZQ::MarkConfigTable;

class GameViewMarkController;
class MapController;

/// A framed change of a mark's type, counting rendered frames until it reverts.
struct AutoChangeData {
    int64_t StartFrame = 0;
    // Starts equal to StartFrame and rises by one per LateUpdate, so it drifts from the battle's
    // frame number when rendering runs at another rate.
    int64_t CurrentFrame = 0;
    // StartFrame plus the type's RevertFrame. The entry is at rest once CurrentFrame is greater.
    int64_t TargetFrame = 0;
    ZQMarkType Type = ZQMarkType::None;
    // Comes from the temporary type's configuration, not from what the mark was before, so a mark
    // changed from another type does not return to it.
    ZQMarkType RevertType = ZQMarkType::None;
};

/// The battle screen's mark service: what the big map, the minimap and the game view point at. Each mark type's
/// configuration says where it shows, and whether it follows its registered place or reverts after a change. The
/// views reach it over the bus once it is initialised; the screen calls it directly.
class MarkController final : public Component, public IHudMarkController {
public:
    void Initlize(int32_t localPlayerIndex, const Gameplay::ZQ::GameData::EditorMapData& mapData,
                  bool isTutorial) override;
    // The other overload unpacks its MiniMapData and ends here, so both ways of starting share one
    // setup.
    void Initlize(int32_t localPlayerIndex, MapInitlizeData mapData, bool isTutorial = false);

    void RegisterMarks(const std::vector<MarkRegisterData>& datas);
    // Dropped without notice before Initlize, without a table, or when the type or the category is
    // not configured.
    void RegisterMark(int32_t id, Vec3 position, float rotationY, ZQMarkType markType,
                      ZQMarkColorCategory category) override;
    void RegisterLandmark(int32_t id, Vec3 position, int32_t textID);
    void UnregisterMark(int32_t id) override;
    void UpdateMark(int32_t id, Vec3 position, float rotationY) override;
    // The frame comes first and tells the two overloads apart: this one is temporary and needs an
    // AutoRevert type, the next one is lasting.
    void ChangeMarkType(int64_t frame, int32_t id, ZQMarkType type);
    void ChangeMarkType(int32_t id, ZQMarkType type);
    void UpdateDeadArea(Vec3 center, float radius) override;
    void UpdateSafeArea(Vec3 center, float radius) override;
    void UpdateRingTime(int32_t countdownFrame) override;
    void MapActive() override;
    void MapActive(bool isHidden) override;
    void ChangeSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammate) override;

    bool TryGetTeammateColorConfig(int32_t index, const MarkColorConfig*& config);
    static bool IsTeammateType(ZQMarkColorCategory category) { return Gameplay::ZQ::IsTeammateCategory(category); }

    /// The layout names the table; a battle without one shows no marks.
    void SetConfig(std::shared_ptr<MarkConfigTable> config) { _config = std::move(config); }
    bool IsInitialised() const { return _init; }
    int32_t LocalPlayerIndex() const { return _localPlayerIndex; }
    // This getter and the two after it can return null, since a layout need not supply every view;
    // the service itself tests each view before use.
    MapController* BigMap() const { return _bigMap.Get(); }
    MapController* MiniMap() const { return _miniMap.Get(); }
    GameViewMarkController* GameView() const { return _gameViewController.Get(); }
    const std::map<int32_t, ZQMarkColorCategory>& Teammates() const { return _teammate; }

    void Describe(Schema& schema) override;

protected:
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    void AddListeners();
    void RemoveListeners();
    void RegisterGameViewMark(int32_t id, Vec3 position, float rotationY, const MarkConfig& config,
                              const MarkColorConfig& color, ZQMarkColorCategory category);
    // Measured from _localPlayerPosition, so it is as recent as the watched player's last
    // registration or update.
    float DistanceToWatched(int32_t id, Vec3 position) const;
    void AutoChangeBack(int32_t id);

    // The bus hands its arguments over by reference.
    void OnRegisterMulti(const std::vector<MarkRegisterData>& datas) { RegisterMarks(datas); }
    void OnRegister(const int32_t& id, const Vec3& position, const float& rotationY, const ZQMarkType& type,
                    const ZQMarkColorCategory& category) {
        RegisterMark(id, position, rotationY, type, category);
    }
    void OnRegisterLandmark(const int32_t& id, const Vec3& position, const int32_t& textID) {
        RegisterLandmark(id, position, textID);
    }
    void OnUnregister(const int32_t& id) { UnregisterMark(id); }
    void OnChangeWithFrame(const int64_t& frame, const int32_t& id, const ZQMarkType& type) {
        ChangeMarkType(frame, id, type);
    }
    void OnChange(const int32_t& id, const ZQMarkType& type) { ChangeMarkType(id, type); }
    void OnUpdate(const int32_t& id, const Vec3& position, const float& rotationY) {
        UpdateMark(id, position, rotationY);
    }

    std::shared_ptr<MarkConfigTable> _config;
    Ref<MapController> _bigMap;
    Ref<MapController> _miniMap;
    Ref<GameViewMarkController> _gameViewController;
    // -1 until Initlize, so that no player index counts as watched before then.
    int32_t _localPlayerIndex = -1;
    Vec3 _localPlayerPosition{0, 0, 0};
    // Holds the registered places. UpdateMark does not alter them, so such a mark is put back to
    // its place in the next LateUpdate if something else moves it.
    std::map<int32_t, Vec3> _autoUpdateMarks;
    // Has only categories that IsTeammateType accepts, which lets ChangeSpectatingPlayer use it to
    // recognise the watched team.
    std::map<int32_t, ZQMarkColorCategory> _teammate;
    // Finished entries stay here until the id changes again or Initlize clears the map; the set
    // below decides which of them are counted.
    std::map<int32_t, AutoChangeData> _markAutoRevertDatas;
    std::set<int32_t> _markAutoRevertTasks;
    bool _init = false;

    Subscription _changeSubscription;
    Subscription _changeWithFrameSubscription;
    Subscription _registerLandmarkSubscription;
    Subscription _registerMultiSubscription;
    Subscription _registerSubscription;
    Subscription _unregisterSubscription;
    Subscription _updateSubscription;
};

} // namespace Dravik::ZQ
