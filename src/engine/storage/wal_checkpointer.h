#pragma once
// Copies the preference store's write-ahead log back into the database on a worker thread, so the
// one save in a thousand that used to run SQLite's automatic checkpoint (and its fsync) inside a
// frame costs a frame nothing. The worker has a connection of its own and checkpoints passively:
// it never blocks the game's writes, and a checkpoint cut short by one is simply finished by the
// next request or by closing the store.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon; the worker starts on the first request.
    void Request();
    // Checkpoints finished so far (for tests and benchmarks).
    int done() const;

private:
    void Run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    bool requested_ = false;
    bool stopping_ = false;
    int done_ = 0;
};

}  // namespace engine
