/*
 * Runs passive SQLite checkpoints on a thread that the first request starts. Requests and shutdown
 * only set a flag under the mutex and wake the worker, which drops that lock while it checkpoints,
 * so Request does not wait for the disk. The destructor does wait: it joins the worker before the
 * members go.
 */
#include "engine/storage/wal_checkpointer.h"

#include "engine/log/log.h"

#include <sqlite3.h>

namespace engine {

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

int WalCheckpointer::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        log::Error("preferences: the checkpoint worker cannot open " + file_.string() + ": " +
                   (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, 100);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        // Cleared before unlocking, so requests arriving during the checkpoint are kept and merge
        // into one further pass.
        requested_ = false;
        lock.unlock();
        // Busy means a write is under way; the next request tries again.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        ++done_;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine
