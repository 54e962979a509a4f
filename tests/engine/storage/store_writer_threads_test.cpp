// Saves are handed to the store's writer and cost the caller no disk time; what was handed over is
// read back at once and is on disk once the store closes or the app pauses or quits.
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using engine::Preferences;
using testing_support::TempDataDir;

namespace {

// Another connection holding the store's write lock: nothing can be committed until it lets go.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        if (releaser_.joinable()) releaser_.join();
        Release();
        sqlite3_close(db_);
    }
    bool held() const { return held_; }
    void Release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }
    void ReleaseAfter(std::chrono::milliseconds wait) {
        releaser_ = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            Release();
        });
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
    std::thread releaser_;
};

// The text under `key` as committed to the file, or "(none)".
std::string Committed(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    std::string value = "(none)";
    if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(StoreWriter, ASaveReturnsWithoutWaitingForTheDiskAndReadsBackAtOnce) {
    TempDataDir dir;
    Preferences p(dir.path());
    p.SetString("saveKey", "old");
    p.SetInt("gone", 1);
    p.Flush();
    {
        WriteLock lock(p.file());
        ASSERT_TRUE(lock.held());
        // Waiting for the disk here would wait for the lock, and then fail.
        EXPECT_TRUE(p.SetString("saveKey", "new"));
        p.SetInt("n", 3);
        p.SetFloat("f", 0.5f);
        p.DeleteKey("gone");
        EXPECT_EQ(Committed(p.file(), "saveKey"), "old");

        EXPECT_EQ(p.GetString("saveKey"), "new");
        EXPECT_EQ(p.GetInt("n"), 3);
        EXPECT_FLOAT_EQ(p.GetFloat("f"), 0.5f);
        EXPECT_FALSE(p.HasKey("gone"));
        EXPECT_EQ(p.GetInt("gone", -1), -1);
        // A value waiting to be written keeps its kind.
        EXPECT_EQ(p.GetFloat("n", 2.5f), 2.5f);
        EXPECT_EQ(p.GetString("n", "dflt"), "dflt");
        EXPECT_EQ(p.GetInt("saveKey", 9), 9);
    }
    p.Flush();
    EXPECT_EQ(Committed(p.file(), "saveKey"), "new");
    EXPECT_EQ(Committed(p.file(), "gone"), "(none)");
    EXPECT_EQ(p.GetString("saveKey"), "new");
}

TEST(StoreWriter, WhatWasSavedIsOnDiskWhenTheStoreClosesOrTheAppPausesOrQuits) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<engine::Engine>&)> act;
    };
    const Case cases[] = {
        {"the engine and its store close", [](auto& e) { e.reset(); }},
        {"the app goes to the background", [](auto& e) { e->SetApplicationPause(true); }},
        {"the app quits", [](auto& e) { e->Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        engine::EngineSettings settings = testing_support::FixtureSettings();
        settings.dataDir = dir.path();
        auto e = std::make_unique<engine::Engine>(settings);
        Preferences& p = e->preferences();
        const std::filesystem::path file = p.file();
        p.SetString("saveKey", "old");
        p.Flush();
        WriteLock lock(file);
        ASSERT_TRUE(lock.held());
        p.SetString("saveKey", "new");
        // Returning before the lock goes would leave the save unwritten.
        lock.ReleaseAfter(std::chrono::milliseconds(100));
        c.act(e);
        EXPECT_EQ(Committed(file, "saveKey"), "new");
    }
}
