/*
 * Exercises a client recorder attached to a scene object, working in a temporary data folder. A
 * test makes the recorder, switches it on, fills in the battle head, adds events and saves. It
 * then compares three things: the record in memory, the `.bytes` files on disk and the file index
 * kept in the preferences. The order matters, because values set while the recorder is off are
 * dropped and a save without the head writes no file. The stored index and the automatic-next-game
 * switch outlive a recorder, so the fixture resets them.
 */
#include "client/session/replay/ClientRecorder.h"
#include "client/devsettings/DebugSettings.h"
#include "client/flow/settings/ZQPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppFolders.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace Dravik::ZQ {
namespace {

using GameCore::InputEvent;

class ClientRecorderTest : public Testing::HostTest {
protected:
    // Members are built before this body runs, so the temporary folder already exists when it
    // becomes the root. The destructor body likewise runs before the folder member goes.
    ClientRecorderTest() { Engine::AppFolders::UseRoot(_root.Path()); }
    ~ClientRecorderTest() override {
        // The switch and the stored index are shared by the whole process. A value left behind
        // would change the index from which the next test's recorder starts.
        DebugSwitches::AutoNextGameEnable = false;
        ZQPrefs::DeleteKey(ClientRecorder::PrefKeyFileIndex);
        Engine::AppFolders::UseRoot({});
    }

    /// A recorder made with the scene, as the battle scene makes it, with a record that already holds an old battle.
    ClientRecorder& Make(bool withRecord = true) {
        // The old name and event are there to be lost: a test can then tell a record that was
        // cleared on being handed over from one that was empty all along.
        auto record = std::make_shared<ClientRecord>();
        record->ClientRecordData().Names = std::vector<std::string>{"old"};
        record->ClientRecordData().ClientEventRecord.Add({1, MainGameErrorEvent{1}});
        ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
        if (withRecord)
            recorder.SetRecord(record);
        return recorder;
    }

    /// What the online session reports once its copies exist.
    static void FillHead(ClientRecorder& recorder) {
        // The recorder must already be on, or these values are ignored. They are what lets a later
        // save produce a file.
        recorder.SetRoomID(31);
        recorder.SetDelays({0, 3, 6});
        recorder.SetGameStateCreateParameter({.PlayerBattleEntryDatas = {{1, 0, std::nullopt}}, .MapID = 4});
        recorder.SetDataHash({1, 2, 3});
        recorder.SetNames({"Ann"});
    }

    // Directory iteration has no fixed order. Tests therefore check that there is exactly one file
    // before using the first entry, and otherwise count names by their suffix.
    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Engine::AppFolders::Data()))
            if (entry.path().extension() == ".bytes")
                names.push_back(entry.path().filename().string());
        return names;
    }

private:
    Testing::TempDir _root;
};

TEST_F(ClientRecorderTest, RecordsOnlyWhileSwitchedOnAndStartsFromAnEmptyWritableRecord) {
    ClientRecorder& recorder = Make();
    // This reference looks into the recorder's own record, so the later expectations see each
    // change without fetching it again.
    const ClientRecordData& data = recorder.Record()->ClientRecordData();
    EXPECT_FALSE(data.Names.has_value()) << "the old battle is gone";
    EXPECT_TRUE(data.ClientEventRecord.List.empty());
    EXPECT_EQ(data.Version, "v2.1") << "or no export would ever be valid";

    InputEvent input{};
    input.Frame = 5;
    // The recorder has not been switched on yet, so neither the event nor the room ID may reach
    // the record.
    recorder.AddInputEvent(4, input);
    recorder.SetRoomID(9);
    EXPECT_TRUE(data.ClientEventRecord.List.empty());
    EXPECT_EQ(data.RoomID, 0);

    recorder.IsEnable = true;
    FillHead(recorder);
    // Both inputs are for frame 5 but are recorded at frame 4, and they differ just in the player.
    // The list must keep the order of the calls, even among entries that share a frame.
    InputEvent second = input;
    second.PlayerIndex = 1;
    recorder.AddReceiveInputEvent(4, {4, second});
    recorder.AddInputEvent(4, input);
    recorder.AddInputEvent(4, second);
    recorder.AddDiscardInputEvent(6, {6, input});
    recorder.AddRollbackEvent(7, {7, 3});
    recorder.AddSyncEvent(8, {8, std::vector<uint8_t>{1, 2}});
    recorder.AddMainGameErrorEvent(9, {9});
    const std::vector<ClientEvent> expected{{4, ReceiveInputEvent{4, second}},
                                            {4, input},
                                            {4, second},
                                            {6, DiscardInputEvent{6, input}},
                                            {7, RollbackEvent{7, 3}},
                                            {8, SyncEvent{8, std::vector<uint8_t>{1, 2}}},
                                            {9, MainGameErrorEvent{9}}};
    EXPECT_EQ(data.ClientEventRecord.List, expected);
    EXPECT_EQ(data.RoomID, 31);
    EXPECT_EQ(data.Delays, (std::vector<int32_t>{0, 3, 6}));
    EXPECT_EQ(data.Parameter.MapID, 4);

    // With no stored index and no older file, numbering starts at 0. The save uses 0 and moves
    // both the recorder and the preference on to 1.
    recorder.Save();
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_TRUE(Files()[0].ends_with("-0.bytes"));
    EXPECT_EQ(recorder.FileIndex(), 1);
    EXPECT_EQ(ZQPrefs::GetInt(ClientRecorder::PrefKeyFileIndex), 1);
}

TEST_F(ClientRecorderTest, TheFileIndexRollsOverUnlessAutomaticNextGamesAreOn) {
    struct Case {
        int32_t Stored;
        bool AutoNextGame;
        int32_t Written;
        int32_t StoredAfter;
    };
    // The stored value is brought into 0 to 99 when read: 250 gives 50, and -3 gives 97 rather
    // than a negative remainder. After a save, 99 goes on to 0, or to 100 when automatic next
    // games are on.
    for (const Case c :
         {Case{250, false, 50, 51}, Case{99, false, 99, 0}, Case{99, true, 99, 100}, Case{-3, false, 97, 98}}) {
        SCOPED_TRACE(c.Stored);
        // Both settings must be in place before the recorder is made, since its index is checked
        // straight afterwards.
        ZQPrefs::SetInt(ClientRecorder::PrefKeyFileIndex, c.Stored);
        DebugSwitches::AutoNextGameEnable = c.AutoNextGame;
        ClientRecorder& recorder = Make();
        EXPECT_EQ(recorder.FileIndex(), c.Written);
        recorder.IsEnable = true;
        FillHead(recorder);
        recorder.Save();
        EXPECT_EQ(ZQPrefs::GetInt(ClientRecorder::PrefKeyFileIndex), c.StoredAfter);
        // A second battle must really use 100 in its file name, not wrap at that point. Files of
        // earlier cases are still in the folder, hence the count by suffix.
        if (c.AutoNextGame) {
            recorder.SetRecord(std::make_shared<ClientRecord>());
            recorder.IsEnable = true;
            FillHead(recorder);
            recorder.Save();
            const std::vector<std::string> files = Files();
            EXPECT_EQ(std::count_if(files.begin(), files.end(),
                                    [](const std::string& name) { return name.ends_with("-100.bytes"); }),
                      1);
        }
        // Destroying a recorder that is still on saves its recording, so it is switched off first
        // to keep such a save out of the next case.
        recorder.IsEnable = false;
        recorder.Owner().DestroyNow();
    }
}

TEST_F(ClientRecorderTest, WithoutAStoredIndexItGoesOnAfterTheNewestRecordOnDisk) {
    // The content is no real record, so the index can come only from the name and the write time.
    // The temporary stream closes at the end of its statement; closing it later could overwrite
    // the time set here.
    const auto recordAt = [](const std::string& name, int secondsAgo) {
        const std::filesystem::path path = Engine::AppFolders::Data() / name;
        std::ofstream(path) << "an older battle";
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(secondsAgo));
    };
    recordAt("ClientRecord-260101120000-7.bytes", 300);
    recordAt("ClientRecord-260101010000-41.bytes", 10);
    recordAt("ClientRecord-260101020000-12.bytes", 100);
    // These two are the newest files, but one lacks the middle part and the other has no number at
    // the end. Both must be passed over, leaving 41, written ten seconds ago, as the newest match.
    recordAt("ClientRecord-99.bytes", 0);
    recordAt("ClientRecord-260101020000-x.bytes", 0);

    // The files must exist before the recorder is made. No index is stored, so it takes 41 + 1 =
    // 42.
    ClientRecorder& recorder = Make();
    EXPECT_EQ(recorder.FileIndex(), 42);
    recorder.IsEnable = true;
    FillHead(recorder);
    recorder.Save();
    const std::vector<std::string> files = Files();
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const auto& name) { return name.ends_with("-42.bytes"); }),
              1);
    EXPECT_EQ(files.size(), 6u) << "every older record is kept";
}

TEST_F(ClientRecorderTest, OneBattleSavedTwiceIsOneRecordWithAllThatWasRecorded) {
    ClientRecorder& recorder = Make();
    recorder.IsEnable = true;
    FillHead(recorder);
    recorder.Save(); // as a snapshot that cannot be loaded ends the battle
    recorder.AddMainGameErrorEvent(40, {40});
    recorder.Save(); // as the session is disposed
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_TRUE(Files()[0].ends_with("-0.bytes"));
    EXPECT_EQ(recorder.FileIndex(), 1);
    // Reading the file back shows that the event added between the two saves reached the disk, not
    // just the recorder's memory.
    ClientRecord written;
    written.SourceFile = Engine::AppFolders::Data() / Files()[0];
    written.Import();
    EXPECT_EQ(written.ClientRecordData().ClientEventRecord.List,
              (std::vector<ClientEvent>{{40, MainGameErrorEvent{40}}}));

    // A new record is what marks a new battle: the index then moves from 1 to 2, whereas the
    // repeated save above left it at 1.
    recorder.SetRecord(std::make_shared<ClientRecord>());
    recorder.IsEnable = true;
    FillHead(recorder);
    recorder.Save();
    EXPECT_EQ(Files().size(), 2u) << "the next battle takes the next index";
    EXPECT_EQ(recorder.FileIndex(), 2);
}

// The index goes from 0 to 1 although no file appears, so the numbers on disk may have gaps.
TEST_F(ClientRecorderTest, ASaveBeforeTheHeadWritesNothingButStillMovesTheIndex) {
    ClientRecorder& recorder = Make();
    recorder.IsEnable = true;
    Testing::LogCapture log;
    recorder.Save();
    EXPECT_TRUE(log.Contains("Data is Invaild"));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(ZQPrefs::GetInt(ClientRecorder::PrefKeyFileIndex), 1);
}

// Being switched on is not enough to record. Unlike a save that lacks the head, a save without a
// record leaves the index at 0 and stores no preference.
TEST_F(ClientRecorderTest, WithoutARecordEveryCallIsAcceptedAndNothingIsWritten) {
    ClientRecorder& recorder = Make(false);
    recorder.IsEnable = true;
    EXPECT_FALSE(recorder.CanRecord());
    FillHead(recorder);
    recorder.AddInputEvent(1, InputEvent{});
    recorder.AddEvent(1, MainGameErrorEvent{1});
    recorder.Save();
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(recorder.FileIndex(), 0);
    EXPECT_FALSE(ZQPrefs::HasKey(ClientRecorder::PrefKeyFileIndex));
}

// Nothing calls the save here; destroying the owner has to trigger it. The head is filled first,
// as otherwise there would be no file to count.
TEST_F(ClientRecorderTest, GoingWithItsSceneSavesWhatIsStillBeingRecorded) {
    ClientRecorder& recorder = Make();
    recorder.IsEnable = true;
    FillHead(recorder);
    recorder.Owner().DestroyNow();
    EXPECT_EQ(Files().size(), 1u);
}

} // namespace
} // namespace Dravik::ZQ
