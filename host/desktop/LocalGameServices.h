#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace host::desktop {

/// The desktop's game services: achievements, leaderboard scores and gift / wish requests kept in a small
/// SQLite database of their own in the data folder ("game_services.sqlite"). Every change is written at
/// once. A database that cannot be opened leaves the services empty (logged); nothing throws.
class LocalGameServices {
  public:
    struct Achievement {
        int id = 0;
        int steps = 0;
        bool unlocked = false;
    };
    struct Score {
        int leaderboard = 0;
        int best = 0;
        int last = 0;
        int submissions = 0;
    };
    struct Request {
        std::string kind;  // "gift" or "wish"
        int table = 0;
        int item = 0;
        std::string message;
    };

    /// Opens (creating when needed) the database at `path`.
    explicit LocalGameServices(const std::string& path);
    ~LocalGameServices();
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    /// True when the database is open.
    bool isOpen() const { return db_ != nullptr; }

    /// Marks the achievement unlocked.
    void unlockAchievement(int achievement);
    /// Adds `steps` to an incremental achievement.
    void incrementAchievement(int achievement, int steps);
    /// Records a score: the best of the board is kept beside the last one sent.
    void submitScore(int leaderboard, int score);
    /// Records a gift or wish request sent to friends.
    void addRequest(const std::string& kind, int table, int item, const std::string& message);

    /// Every achievement touched so far, by id.
    std::vector<Achievement> listAchievements() const;
    /// Every board with a score, by id; `leaderboard` >= 0 keeps only that board.
    std::vector<Score> listScores(int leaderboard = -1) const;
    /// Every request, oldest first.
    std::vector<Request> listRequests() const;

    /// The lists above as readable text pages (one line per entry).
    std::string achievementsPage() const;
    std::string scoresPage(int leaderboard = -1) const;
    std::string requestsPage() const;

  private:
    bool run(const char* sql, const std::vector<std::string>& texts, const std::vector<int>& numbers) const;

    sqlite3* db_ = nullptr;
};

}  // namespace host::desktop
