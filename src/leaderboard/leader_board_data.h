#pragma once
// The score server's answer: the player's best score and rank as the server holds them, the
// leading players and the players around the player. Read from the response body as JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

struct LeaderBoardData {
  struct Player {
    std::string player_name;
    int score = 0;
    int avt = 0;
    int rank = 0;
    int current_position = 0;
    // The server replayed the game behind this score (an older server sends no such member:
    // then no row is).
    bool verified = false;

    Player() = default;
    Player(std::string name, int playerScore, int avatar, int playerRank, int currentPosition)
        : player_name(std::move(name)),
          score(playerScore),
          avt(avatar),
          rank(playerRank),
          current_position(currentPosition) {}
  };

  int score = 0;
  int current_position = 0;
  int avt = 0;
  std::vector<Player> pre_player;
  std::vector<Player> around_player;

  // Whether the player's own best is proved: its row among the players around it.
  bool PlayerVerified() const;

  // A JSON object gives a document (missing members read as 0, "" or an empty list; numbers
  // outside the game's 32-bit range are clamped to it); anything else gives nothing.
  static std::optional<LeaderBoardData> Parse(const std::string& text);
};

}  // namespace leaderboard
