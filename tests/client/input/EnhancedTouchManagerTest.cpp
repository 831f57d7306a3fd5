/*
 * Checks that touch support is on while at least one key is held, through the one shared
 * EnhancedTouchManager.
 */
#include "client/input/touch/EnhancedTouchManager.h"
#include "tests/client/input/InputTestFixture.h"

namespace Dravik::ZQ {
namespace {

class TouchSupport : public InputFixture {
protected:
    static EnhancedTouchManager& Touch() { return *EnhancedTouchManager::Instance(); }
};

TEST_F(TouchSupport, KeysAreASetAndAnEmptyKeyIsTheDefault) {
    Touch().EnableTouchSupport("A");
    Touch().EnableTouchSupport("A");
    EXPECT_TRUE(EnhancedTouchManager::SupportEnabled());
    // One call is enough after two with the same key, since keys are not counted.
    Touch().DisableTouchSupport("A");
    EXPECT_FALSE(EnhancedTouchManager::SupportEnabled());

    Touch().EnableTouchSupport("");
    Touch().EnableTouchSupport(EnhancedTouchManager::KeyOf("B"));
    Touch().DisableTouchSupport(std::string_view(EnhancedTouchManager::DefaultKey));
    // The key made from B is still held.
    EXPECT_TRUE(EnhancedTouchManager::SupportEnabled());
    Touch().ClearAll();
    EXPECT_FALSE(EnhancedTouchManager::SupportEnabled());
}

} // namespace
} // namespace Dravik::ZQ
