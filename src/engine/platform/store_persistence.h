#pragma once
// Where the preference store's files are kept. Natively they are the device's files and a commit
// that returned is on disk. In the browser they live in memory (emscripten's MEMFS over IDBFS) and
// reach IndexedDB only when the page copies them: StoreCommitted asks the page for a copy within a
// second, and the page copies at once when it is hidden or left (web/loader.js).
namespace engine {

// The store's journal. WAL natively (a save costs one sync). In the browser a rollback journal that
// is deleted at each commit: WAL's -shm would need shared memory the browser build does not have,
// and a copy taken between two commits is then one whole file with nothing beside it.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kStoreJournalMode = "DELETE";
#else
inline constexpr const char* kStoreJournalMode = "WAL";
#endif

// After a batch of the store's writes was committed (any thread).
void StoreCommitted();

}  // namespace engine
