#pragma once

#include <QDateTime>
#include <memory>

class QLockFile;
class SettingsStore;

// One look at or change of the best-times table, safe against other running
// copies of the game that share the settings store.
//
// Creating it takes a lock beside the store's file (shared by all copies) and
// makes the store read the file again, whatever it believes it holds, so it
// sees the table as it is on disk now. commit() writes the change to disk at
// once, under a modification time that no copy has seen before. The store
// writes through a temporary file and a rename, so a copy killed mid-write
// leaves the previous table intact; a lock left by a dead copy is taken over.
class ScoresTransaction
{
public:
    explicit ScoresTransaction(SettingsStore &store);
    ~ScoresTransaction();
    ScoresTransaction(const ScoresTransaction &) = delete;
    ScoresTransaction &operator=(const ScoresTransaction &) = delete;

    // False when the change could not be written: the store keeps it for the
    // run and writes it with its next write that succeeds.
    bool commit();

private:
    SettingsStore &m_store;
    std::unique_ptr<QLockFile> m_lock;
    QDateTime m_seenModified;
};
