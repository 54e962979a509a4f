#pragma once
// The preference store's writes, done on a worker thread so a save costs the frame no disk time. A
// setter hands its value over and returns at once; the worker commits what has gathered (the newest
// value of each key, all in one transaction) on a connection of its own, with the store's sync per
// commit, and SQLite's automatic checkpoint runs there too. Until a value is committed the store
// reads it from here, so the game always reads back what it wrote. Flush() waits until everything
// handed over is on disk; the destructor flushes. A build without threads (the web) commits each
// value as it is handed over, on the same connection, and nothing is ever pending.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct StoredValue {
    enum class Kind { Int, Float, Text, Deleted };
    Kind kind = Kind::Deleted;
    int64_t integer = 0;  // as SQLite keeps it: a value another program stored may not fit an int
    double real = 0;
    std::string text;
};

class StoreWriter {
public:
    explicit StoreWriter(std::filesystem::path file);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void Put(std::string_view key, StoredValue value);
    // The value handed over for `key` and not committed yet.
    std::optional<StoredValue> Pending(std::string_view key) const;
    void Flush();

private:
    using Batch = std::map<std::string, StoredValue, std::less<>>;
    struct Connection;
    void Run();
    // Commits `writing_` on `connection`; the caller clears it.
    void CommitWriting(Connection& connection);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Batch pending_;  // handed over since the worker last took a batch
    Batch writing_;  // the batch being committed
    bool stopping_ = false;
    std::thread worker_;
    std::unique_ptr<Connection> here_;  // the connection of a build without threads
    bool failing_ = false;              // the last commit failed (touched by the committing thread only)
};

}  // namespace engine
