/*
 * Checks OutfitSystem against a recording lobby peer, with no server behind it. Requests are read
 * back with Take() as command codes and bytes, and answers are fed in with Deliver under the same
 * category, which updates the closet, the worn outfits, the dye rack and the materials and runs
 * the waiting callbacks. Most tests start with Load(), because set, dye and reroll answers act on
 * a closet that is already there. The system is a single shared instance, so the order of requests
 * and answers within a test matters.
 */
#include "client/meta/outfit/OutfitSystem.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::Outfit;
using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kOutfits = Net::SubsystemCategory::OutfitManager;

// Only the text id, the type and the outfit id vary. The first dye is 101 throughout, which a
// later test relies on to notice an overwrite.
OutfitInstanceData Instance(const char* guid, OutfitType type, int32_t outfitID) {
    return OutfitInstanceData{guid, 42, 0, type, outfitID, 101, 102, 103, 0, 0};
}

class OutfitSystemTest : public Testing::MetaTest {
protected:
    // Fails when no handler is registered for the command. An ASSERT leaves only this helper, so
    // the calling test still runs on after a failure.
    void Deliver(int16_t command, const Net::Bytes& payload) {
        ASSERT_TRUE(lobby->Deliver(kOutfits, command, payload));
    }
    void DeliverCloset(const std::vector<OutfitInstanceData>& closet) {
        Deliver(7, OutfitInstanceDataExtension::GetBytes(closet));
    }
    void DeliverInUse(const std::vector<OutfitInUseData>& worn) {
        Deliver(1, OutfitInUseDataExtension::GetBytes(worn));
    }
    // Set answers (command 3) and unequip answers (command 5) share this one record layout.
    void DeliverSet(int16_t command, bool ok, int32_t character, OutfitType type, const char* guid) {
        Deliver(command, SetOutfitInUseResultExtension::GetBytes(SetOutfitInUseResult{ok, character, type, guid}));
    }
    /// Character 1 wears "a" and "h"; "b" lies in the closet.
    void Load() {
        outfits.SendGetOutfitData();
        DeliverCloset({Instance("a", OutfitType::Outfit, 11), Instance("h", OutfitType::Head, 501),
                       Instance("b", OutfitType::Outfit, 12)});
        DeliverInUse({{0, 1, OutfitType::Outfit, "a"}, {0, 1, OutfitType::Head, "h"}});
        // Throws away the requests sent by the loading call, so that a test counts only its own.
        lobby->Take();
    }
    // Gives the text id of the worn piece, "-" when nothing is worn there, and "?" for a piece
    // without an id.
    std::string WornBy(int32_t character, OutfitType type) const {
        OutfitSystem::OutfitInstance instance;
        return outfits.TryGetOutfitInstanceInUse(character, type, instance) ? instance->Guid.value_or("?") : "-";
    }

    // Bound after the MetaTest base has been constructed, as base classes are built first.
    OutfitSystem& outfits = *OutfitSystem::Instance();
};

TEST_F(OutfitSystemTest, SendsEachRequestWithItsCodeAndPayload) {
    outfits.SendGetOutfitData();
    outfits.SendSetOutfitInUseRequest(3, "ab", nullptr);
    outfits.SendUnequipOutfitRequest(3, OutfitType::Back, nullptr);
    outfits.SendRerollAbilityRequest("g1", nullptr);
    outfits.SendUpdateOutfitDyeRequest("g", {101, 102, 103}, nullptr);
    const Net::Bytes noPlayer(8, 0);
    // One SendGetOutfitData makes four bare requests, 6, 0, 10 and 13, in that order. In the
    // payloads, numbers are little-endian, while the length in front of a text or list takes three
    // big-endian bytes and counts bytes, not elements: three dyes of four bytes each give 12. A
    // leading 1 marks a value as present. The reroll text has no such mark and is sent as UTF-16,
    // whereas the other texts take one byte per letter.
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{
                  {kOutfits, 6, std::nullopt, true},
                  {kOutfits, 0, std::nullopt, true},
                  {kOutfits, 10, std::nullopt, true},
                  {kOutfits, 13, std::nullopt, true},
                  {kOutfits, 2, Join({{1}, noPlayer, {3, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 2, 'a', 'b'}}), true},
                  // The empty text, not a missing one.
                  {kOutfits, 4, Join({{1}, noPlayer, {3, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}}), true},
                  // Two UTF-16 units: their four bytes, counted in three big-endian bytes.
                  {kOutfits, 8, Net::Bytes{0, 0, 4, 'g', 0, '1', 0}, true},
                  {kOutfits, 12, Join({{1, 1, 0, 0, 1, 'g'}, {1, 0, 0, 12, 101, 0, 0, 0, 102, 0, 0, 0, 103, 0, 0, 0}}),
                   true}}));
}

TEST_F(OutfitSystemTest, IsInitializedOnceTheClosetAndWhatIsWornHaveLoaded) {
    std::vector<std::string> calls;
    outfits.AddOnOutfitDataInitializedEvent([&] { calls.push_back("early"); });
    outfits.SendGetOutfitData();
    // The worn list comes before the closet and names an outfit not yet known. It must be kept
    // until the closet arrives, and the callback must not run on half the data.
    DeliverInUse({{0, 1, OutfitType::Outfit, "a"}});
    EXPECT_TRUE(calls.empty());
    // A missing entry of a list is skipped; a present one is marked before the record's own mark.
    Deliver(7,
            Join({{1, 0, 0, 2, 0, 1}, OutfitInstanceDataExtension::GetBytes(Instance("a", OutfitType::Outfit, 11))}));
    // Added after loading has finished, so it has to run at once; no later answer would trigger
    // it.
    outfits.AddOnOutfitDataInitializedEvent([&] { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("early", "late"));
    EXPECT_EQ(outfits.PlayerCloset().size(), 1u);
    EXPECT_EQ(WornBy(1, OutfitType::Outfit), "a");
}

// Only the same request shares the answer awaited; another is held, sent after it and given its own answer.
TEST_F(OutfitSystemTest, SharesASetAnswerOnlyWithTheSameRequest) {
    Load();
    std::vector<std::string> calls;
    const auto note = [&](const char* who) {
        return [&calls, who](bool ok) { calls.push_back(who + std::string(ok ? " saved" : " refused")); };
    };
    outfits.SendSetOutfitInUseRequest(1, "b", note("first"));
    outfits.SendSetOutfitInUseRequest(1, "b", note("same"));
    outfits.SendSetOutfitInUseRequest(2, "a", note("other"));
    EXPECT_EQ(lobby->Take().size(), 1u);

    DeliverSet(3, true, 1, OutfitType::Outfit, "b");
    EXPECT_THAT(calls, ElementsAre("first saved", "same saved"));
    // Nothing else was sent since the last Take(), so this request can only come from handling the
    // answer.
    const auto held = lobby->Take();
    ASSERT_EQ(held.size(), 1u) << "the other request goes out once the first answer is handled";
    EXPECT_EQ(held[0].Command, 2);
    DeliverSet(3, false, 2, OutfitType::Outfit, "");
    EXPECT_THAT(calls, ElementsAre("first saved", "same saved", "other refused"));
    EXPECT_EQ(WornBy(1, OutfitType::Outfit), "b");
    EXPECT_EQ(WornBy(2, OutfitType::Outfit), "-") << "a refusal changes nothing";

    outfits.SendUnequipOutfitRequest(1, OutfitType::Head, note("unequip"));
    // The text id in an unequip answer has no effect: the slot is emptied whatever it says.
    DeliverSet(5, true, 1, OutfitType::Head, "ignored");
    EXPECT_EQ(WornBy(1, OutfitType::Head), "-");
    const auto worn = outfits.GetAllOutfitInstanceInUse();
    ASSERT_TRUE(worn.TryGet(1));
    // Character 1 wore an outfit and a head piece, and only the outfit "b" is left.
    EXPECT_EQ(worn.at(1).size(), 1u) << "an unequipped slot is left out";
    EXPECT_EQ(calls.back(), "unequip saved");
}

// Every dye update is sent, and each answer is the oldest update's, so a refused one is not reported as saved.
TEST_F(OutfitSystemTest, GivesEachDyeAnswerToTheOldestUpdate) {
    Load();
    std::vector<std::string> calls;
    for (const char* who : {"1", "2", "3"})
        outfits.SendUpdateOutfitDyeRequest(
            "a", {1, 2, 3}, [&calls, who](bool ok) { calls.push_back(who + std::string(ok ? "+" : "-")); });
    EXPECT_EQ(lobby->Take().size(), 3u);
    // Four answers meet three updates: 1 saves the first, 0 refuses the second, and the remaining
    // two lead to just one more call, "3+". An answer without a waiting update must not fail.
    Deliver(12, {1});
    Deliver(12, {0});
    Deliver(12, {7});
    Deliver(12, {1});
    EXPECT_THAT(calls, ElementsAre("1+", "2-", "3+"));
}

TEST_F(OutfitSystemTest, MergesTheDyeRackAndKeepsTheClosetsSharedInstances) {
    Load();
    const auto rack = [&](OrderedMap<int32_t, int32_t> dyes) {
        Deliver(13, DyeRackExtension::GetBytes(DyeRack{42, std::move(dyes)}));
    };
    // Counts replace and do not add up: dye 5 goes from 1 to 2, not to 3. Dye 6 is missing from
    // the second rack and keeps its 3, and a rack without a list changes nothing.
    rack({{5, 1}, {6, 3}});
    rack({{5, 2}});
    Deliver(13, DyeRackExtension::GetBytes(DyeRack{42, std::nullopt}));
    EXPECT_EQ(outfits.GetDyeCount(5), 2);
    EXPECT_EQ(outfits.GetDyeCount(6), 3);
    EXPECT_EQ(outfits.GetDyeCount(7), 0);

    OutfitSystem::OutfitInstance held;
    // Taken before the reroll, so the checks below pass only if the answer changes this very
    // instance and does not put a new one in its place.
    ASSERT_TRUE(outfits.TryGetOutfitInstance("a", held));
    Deliver(9, OutfitRerollResultExtension::GetBytes(OutfitRerollResult{"a", true, 4, 2}));
    EXPECT_EQ(held->AdditionalBuffIndex, 4) << "the instance a screen holds sees the new ability";
    EXPECT_EQ(held->AdditionalBuffStack, 2);
    // A marker: if the next answer for "a" replaced or overwrote the instance, the first dye would
    // read 101 again. The unknown "n" is appended at the end instead.
    held->Dye1 = 999;
    Deliver(14, OutfitInstanceDataExtension::GetBytes(Instance("a", OutfitType::Outfit, 77)));
    Deliver(14, OutfitInstanceDataExtension::GetBytes(Instance("n", OutfitType::Back, 601)));
    EXPECT_EQ(outfits.PlayerCloset().front()->Dye1, 999) << "a given outfit already there changes nothing";
    EXPECT_EQ(outfits.PlayerCloset().back()->OutfitID, 601);

    Deliver(11, PlayerOutfitMaterialExtension::GetBytes(std::vector{PlayerOutfitMaterial{42, 9001, 3}}));
    // Command 11 brings a whole list and 15 a single material, whose count replaces the old one:
    // 5, not 8.
    Deliver(15, PlayerOutfitMaterialExtension::GetBytes(PlayerOutfitMaterial{42, 9001, 5}));
    EXPECT_EQ(outfits.TryGetOutfitMaterialCount(9001), 5);
}

TEST_F(OutfitSystemTest, DropsAnUndecodableAnswerAndLeavesThePeerWithItsScene) {
    Load();
    int called = 0;
    // Leaves a set request waiting, so the broken answers below have a callback they could wrongly
    // run.
    outfits.SendSetOutfitInUseRequest(1, "b", [&](bool) { ++called; });
    EXPECT_THROW(lobby->Deliver(kOutfits, 3, Net::Bytes{0}), std::exception) << "a missing record";
    EXPECT_THROW(lobby->Deliver(kOutfits, 12, Net::Bytes{}), std::exception) << "an empty dye answer";
    EXPECT_EQ(called, 0);
    outfits.DestroyNow();
    EXPECT_FALSE(lobby->Handles(kOutfits, 3));
}

} // namespace
} // namespace Dravik::ZQ
