/*
 * Commits queued preference values in batches. Put() files a value in pending_, and the worker in
 * Run() swaps that map with the empty writing_, commits it unlocked as one transaction and clears
 * it. The mutex guards both maps; wake_ tells the worker that there is work or that it should
 * stop, and idle_ tells Flush() that a batch is done. Where compat::kThreads is false, Put() runs
 * the same swap, commit and clear itself on here_. The prefs table must exist before a writer is
 * made.
 */
#include "engine/storage/store_writer.h"

#include "engine/compat/threads.h"
#include "engine/log/log.h"
#include "engine/platform/store_persistence.h"

#include <sqlite3.h>

namespace engine {

namespace {

// A slow reader elsewhere (a backup tool) may hold the file a while; the game never waits on it.
constexpr int kBusyMs = 5000;
}  // namespace

// One SQLite connection with its two prepared statements, used by the thread that commits. `ready`
// turns true only when all of Open() worked, and Commit() refuses without it.
struct StoreWriter::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool ready = false;

    // Statements go before the connection, which would not close otherwise. After a partly failed
    // Open() some of these are null, which SQLite accepts.
    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close(db);
    }

    bool Open(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyMs);
        // Synchronous is a setting of the connection: this one does the store's writes.
        ready = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db,
                                   "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                   -1, &upsert, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
        return ready;
    }

    // The bindings are SQLITE_STATIC, so SQLite keeps pointers to `key` and `v` instead of copies.
    // Both outlive the step, and the bindings are cleared before returning so that no pointer
    // outlasts the batch.
    bool Write(const std::string& key, const StoredValue& v) {
        sqlite3_stmt* s = v.kind == StoredValue::Kind::Deleted ? erase : upsert;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (v.kind) {
            case StoredValue::Kind::Int:
                sqlite3_bind_int64(s, 2, v.integer);
                break;
            case StoredValue::Kind::Float:
                sqlite3_bind_double(s, 2, v.real);
                break;
            case StoredValue::Kind::Text:
                sqlite3_bind_text(s, 2, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
                break;
            // The DELETE has no second parameter to bind.
            case StoredValue::Kind::Deleted:
                break;
        }
        bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return ok;
    }

    // Empty when the whole batch is on disk, else why not (and none of it was written).
    template <class Batch>
    std::string Commit(const Batch& batch) {
        if (!ready) return "the writing connection could not be opened";
        // IMMEDIATE takes the write lock at the start, so any wait for another writer happens
        // here, before the first row, and not halfway through the batch.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
        for (const auto& [key, value] : batch) {
            if (!Write(key, value)) {
                // Copied first, because the ROLLBACK replaces the connection's message.
                std::string why = sqlite3_errmsg(db);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return why;
            }
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return {};
        std::string why = sqlite3_errmsg(db);
        // A COMMIT that fails, on a busy file for instance, can leave the transaction open, and
        // the next BEGIN would then be refused.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return why;
    }
};

StoreWriter::StoreWriter(std::filesystem::path file) : file_(std::move(file)) {
    if (compat::kThreads) {
        // Started in the body, when all members are initialised, including those declared after
        // worker_.
        worker_ = std::thread([this] { Run(); });
        return;
    }
    here_ = std::make_unique<Connection>();
    if (!here_->Open(file_))
        log::Error("preferences: the writer cannot open " + file_.string() + "; nothing will be kept");
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot test its condition, miss the change and
        // then sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_one();
    // Run() leaves only once pending_ is empty, so the join also waits for the last batch.
    if (worker_.joinable()) worker_.join();
}

void StoreWriter::Put(std::string_view key, StoredValue value) {
    {
        std::lock_guard lock(mutex_);
        // A newer value replaces one still queued: 1, 2 and 3 put under one key before the worker
        // wakes become a single write of 3.
        pending_.insert_or_assign(std::string(key), std::move(value));
    }
    // here_ exists only without threads. Both maps are empty again on return, so Flush() has
    // nothing to wait for.
    if (here_) {
        writing_.swap(pending_);
        CommitWriting(*here_);
        writing_.clear();
        return;
    }
    wake_.notify_one();
}

std::optional<StoredValue> StoreWriter::Pending(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // pending_ is searched first because it is newer: with 5 being committed and 6 queued for the
    // same key, the answer is 6. A Deleted entry is returned like any other, for the caller to
    // interpret.
    for (const Batch* batch : {&pending_, &writing_})
        if (auto it = batch->find(key); it != batch->end()) return it->second;
    return std::nullopt;
}

void StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Both maps must be empty: right after the swap pending_ is, while its batch is still being
    // committed. writing_ is cleared after a failed commit too, so a full disk does not block this
    // for good.
    idle_.wait(lock, [this] { return pending_.empty() && writing_.empty(); });
}

void StoreWriter::Run() {
    Connection connection;
    // The loop runs even without a connection: each batch is still taken, Commit() answers with a
    // reason and Flush() gets its wake-up.
    if (!connection.Open(file_)) {
        log::Error("preferences: the writer cannot open " + file_.string() + ": " +
                   (connection.db ? sqlite3_errmsg(connection.db) : "out of memory") + "; nothing will be kept");
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so values put before the thread got here are
        // not missed.
        wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
        if (pending_.empty()) break;  // stopping, and everything handed over is written
        writing_.swap(pending_);
        // Released for the commit, so Put() and Pending() do not wait for the disk.
        lock.unlock();
        // The main thread only reads `writing_` meanwhile; it changes under the lock alone.
        CommitWriting(connection);
        lock.lock();
        // Cleared only after the commit, so a reader finds the value here until the table has it.
        writing_.clear();
        idle_.notify_all();
    }
}

void StoreWriter::CommitWriting(Connection& connection) {
    std::string why = connection.Commit(writing_);
    // A store that cannot be written says so once, not at every save, and says when it can again.
    if (!why.empty() && !failing_) {
        std::string keys;
        // Builds a quoted list; keys a and b come out as "a", "b".
        for (const auto& entry : writing_) keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
        log::Error("preferences: cannot write " + keys + " to " + file_.string() + ": " + why +
                   "; progress will not be kept until it can be written");
    } else if (why.empty() && failing_) {
        log::Info("preferences: " + file_.string() + " can be written again");
    }
    // Updated after the tests above, which compare this result with the previous one: fail, fail,
    // success logs one error, nothing, then the recovery.
    failing_ = !why.empty();
    if (why.empty()) StoreCommitted();
}

}  // namespace engine
