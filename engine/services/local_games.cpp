/*
 * Keeps a leaderboard in an SQLite table and answers sign-in without any server. reportScore()
 * inserts a row and bestScores() reads the top ones back. Two lists back the table up: known_
 * gathers rows read from the file and rows reported since, for useConnection() to write into a new
 * file, and memory_ holds rows that could not be saved, which bestScores() mixes into its answer.
 * ensureTable() must succeed on a connection before the file is read or written.
 */
#include "engine/services/local_games.h"

#include "platform/clock.h"
#include "platform/engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace wf::eng {

namespace {

// The fields are zero-padded from year to minute, so ordering the text also orders the time: day
// "09" comes before "10". bestScores() relies on this to break ties.
std::string reportDate(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year(), t.month(), t.day(),
                t.hour(), t.minute());
  return buf;
}

// A prepared statement that finalises itself.
struct Statement {
  // Null when the SQL could not be prepared, so users test it first. Finalising null is harmless.
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

}  // namespace

LocalGames::LocalGames(sqlite3* db, std::string leaderboardId, bool signedOutAtStart)
    : db_(db), board_(std::move(leaderboardId)), refuseNextSignIn_(signedOutAtStart) {}

// Must run before any other call on the connection, because SQLite's message describes the most
// recent one.
void LocalGames::error(const std::string& what) const {
  if (Engine::current())
    gameLog().error("leaderboard: " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : ""));
}

bool LocalGames::ensureTable() {
  if (!db_) return false;
  if (tableReady_) return true;
  const char* sql =
      "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
      " board TEXT NOT NULL, score INTEGER NOT NULL, reported TEXT NOT NULL)";
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error("no table");
    return false;
  }
  tableReady_ = true;
  // Read only while the list is empty, so preparing a second connection does not add the same rows
  // again.
  if (known_.empty()) {
    Statement st(db_, "SELECT board, score, reported FROM leaderboard_scores");
    while (st.s && sqlite3_step(st.s) == SQLITE_ROW) {
      const unsigned char* board = sqlite3_column_text(st.s, 0);
      const unsigned char* date = sqlite3_column_text(st.s, 2);
      // SQLite's text pointers last only until the next step, so the row is copied here.
      known_.push_back({board ? reinterpret_cast<const char*>(board) : "",
                        {sqlite3_column_int64(st.s, 1),
                         date ? reinterpret_cast<const char*>(date) : ""}});
    }
  }
  return true;
}

bool LocalGames::insert(const std::string& board, const LeaderboardRow& row) {
  Statement st(db_, "INSERT INTO leaderboard_scores (board, score, reported) VALUES (?1, ?2, ?3)");
  // Parameters count from 1. An INSERT returns no rows, so success is SQLITE_DONE, not SQLITE_ROW.
  return st.s && sqlite3_bind_text(st.s, 1, board.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int64(st.s, 2, row.score) == SQLITE_OK &&
         sqlite3_bind_text(st.s, 3, row.date.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(st.s) == SQLITE_DONE;
}

void LocalGames::useConnection(sqlite3* db) {
  // The old file can still be read until it closes: the rows it holds come along.
  if (db_ && db != db_) ensureTable();
  db_ = db;
  tableReady_ = false;
  // With no usable database the lists stay as they are, and bestScores() answers from memory_.
  if (!db_ || !ensureTable()) return;
  // All or nothing, and whatever the new file already holds is replaced: rows never double.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM leaderboard_scores;", nullptr, nullptr,
                         nullptr) == SQLITE_OK;
  // After the first failure the && skips the remaining inserts, and the commit as well.
  for (const MemoryRow& m : known_) ok = ok && insert(m.board, m.row);
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    // These rows were in known_ too and are now in the file; kept here, they would be listed
    // twice.
    memory_.clear();
    return;
  }
  error("scores not written again");
  // Also undoes the DELETE, so the new file keeps the rows it came with.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void LocalGames::activate() { ensureTable(); }

void LocalGames::authenticate(std::function<void(bool)> done) {
  // Started signed out: the silent sign-in at start-up fails as it does for a phone without an
  // account on it; the sign-in the player asks for next succeeds.
  const bool refused = std::exchange(refuseNextSignIn_, false);
  authenticated_ = !refused;
  if (done) done(!refused);
}

void LocalGames::reportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) {
  if (!leaderboardId.empty()) board_ = leaderboardId;
  LeaderboardRow row{score, reportDate(wallClock().now())};
  bool ok = false;
  if (ensureTable()) {
    ok = insert(leaderboardId, row);
    if (!ok) error("score not saved");
  }
  // Goes into known_ whether saved or not, so a later change of file carries it along. Only an
  // unsaved row joins memory_.
  known_.push_back({leaderboardId, row});
  if (!ok) memory_.push_back({leaderboardId, row});
  if (done) done(ok);
}

std::vector<LeaderboardRow> LocalGames::bestScores(const std::string& leaderboardId,
                                                   int count) const {
  std::vector<LeaderboardRow> rows;
  if (db_ && tableReady_) {
    Statement st(db_,
                 "SELECT score, reported FROM leaderboard_scores WHERE board = ?1"
                 " ORDER BY score DESC, reported ASC LIMIT ?2");
    if (st.s && sqlite3_bind_text(st.s, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_bind_int(st.s, 2, count) == SQLITE_OK) {
      while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* date = sqlite3_column_text(st.s, 1);
        rows.push_back({sqlite3_column_int64(st.s, 0),
                        date ? reinterpret_cast<const char*>(date) : ""});
      }
    }
  }
  for (const MemoryRow& m : memory_)
    if (m.board == leaderboardId) rows.push_back(m.row);
  // Saved and unsaved rows are merged by score. With a count of 2, saved 90 and 70 and unsaved 80
  // give 90 and 80. The stable sort keeps the query's date order among equal scores, with saved
  // rows ahead of unsaved ones.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.score > b.score; });
  // SQLite takes a negative LIMIT as no limit, so a count of -1 fetches all rows and is cut to
  // none here. Without the max, the negative number would turn into a huge size.
  if (static_cast<int>(rows.size()) > count) rows.resize(std::max(0, count));
  return rows;
}

}  // namespace wf::eng
