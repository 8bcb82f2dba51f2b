#pragma once

class QSqlDatabase;

// The layout of the history file, numbered in SQLite's "user_version": 0 is an
// empty file, each later version adds one step to the one before.
constexpr int HistorySchemaVersion = 3;

// The file's version, or -1 when it cannot be read.
int historySchemaVersion(QSqlDatabase &db);

// Takes the file from its version to HistorySchemaVersion one step at a time,
// in one transaction; a file that is current is left untouched. False when a
// step fails (nothing is changed then) or the file is newer than this program.
bool migrateHistory(QSqlDatabase &db);
