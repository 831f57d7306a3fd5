/*
 * Opens the salon twice in one test to check that the player's position outlives the manager. The
 * position travels through a ZQPrefs key, which is state outside the scene, so the fixture clears
 * it first.
 */
#include "client/salon/SalonManager.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/InputSystemManager.h"
#include "client/salon/SalonModule.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

class SalonManagerTest : public Testing::HostTest {
protected:
    SalonManagerTest() {
        Engine::StartInput();
        InputSystemUtility::SetInputSystemConfig(InputSystemConfig::Instance());
        RegisterSalon(Types());
        // A position left under this key would make the first visit look like a return.
        ZQPrefs::DeleteVector3Key(SalonManager::_positionPrefsKey);
    }
    // The input configuration is global, so it is reset for the tests that follow.
    ~SalonManagerTest() override { InputSystemUtility::ResetConfig(); }

    static SalonManager& Open(const Vec3& entrance) {
        auto& salon = Spawn(R"({"Name": "Salon", "SalonManager": {}})").RequireComponent<SalonManager>();
        salon.Initialize(42, entrance, nullptr, nullptr, nullptr);
        return salon;
    }
};

TEST_F(SalonManagerTest, AFirstVisitComesInAtTheEntranceAndTheNextWhereThePlayerLeftOff) {
    SalonManager& first = Open({3, 0, -12});
    EXPECT_EQ(first.Player()->Position, Vec3(3, 0, -12));
    EXPECT_EQ(first.Player()->PlayerController(), nullptr) << "nothing is worn yet, so there is no avatar";
    first.Player()->Position = {5, 0, 2};
    // Destroying the manager is what stores the position; the key is checked at once, with no
    // frame between.
    first.Owner().DestroyNow();
    ASSERT_TRUE(ZQPrefs::HasVector3(SalonManager::_positionPrefsKey));
    // The entrance is the same as before, so (5, 0, 2) can only come from the stored position.
    SalonManager& next = Open({3, 0, -12});
    EXPECT_EQ(next.Player()->Position, Vec3(5, 0, 2));
    EXPECT_EQ(next.GetSpectatingPlayerDirectionInDegrees(), 0) << "without an avatar the camera recentres to north";
}

} // namespace
} // namespace Dravik::ZQ
