#pragma once
// The game's side of the score server: the score post, the rankings, the mission and the
// challenge of the day, and the avatar pictures the rankings name. Each exchange is a routine
// that a caller starts on one of its components (StartRoutine) and that hands its result to a
// shared answer object, so the caller may go away before the answer comes.
//
// Everything from the server is bounded: a time-out ends every exchange, answers are capped in
// size, at most 30 ranking rows are read, avatar addresses must be http(s) on an allowed host.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/io/PictureCodec.h"
#include "engine/ui/Picture.h"
#include "protocol/ScoreProtocol.h"

struct ScoreClientSettings {
  // The whole exchange, the waiting rule's polling included. Long enough for a slow network (a
  // post answered after 25 s still counts), short enough that routines cannot pile up.
  float timeoutSeconds = 40;
  size_t maxAnswerBytes = ScoreProtocol::kMaxAnswerBytes;
  // Hosts avatars may come from besides the score server's own.
  std::vector<std::string> avatarHosts;
  PictureLimits avatarLimits{256u << 10, 512, 512};
  int maxAvatarRedirects = 3;
};

// One caller's post: its post flag, and whether a post chain is running.
struct ScorePost {
  bool statusPost = false;
  bool pending = false;
  bool done = false;  // the last post has been answered (or given up on)
};

struct RankingAnswer {
  bool done = false;
  bool ok = false;  // a body with rows came
  std::vector<ScoreProtocol::RankingRow> rows;
};

struct RecordAnswer {
  bool done = false;
  bool ok = false;  // a new, well-formed record came; it is also in Modules.data*New
  std::vector<std::string> fields;
};

// A caller's avatar list: slot i holds the picture of ranking row i once it arrives.
struct AvatarList {
  std::vector<SpritePtr> slots;
};

class ScoreClient {
 public:
  static inline ScoreClientSettings settings;

  // Exchange 1. Starts nothing while the same caller's previous post is still running.
  static Routine PostScore(std::shared_ptr<ScorePost> post);
  // Exchanges 2 and 3.
  static Routine GetScoreCountry(std::shared_ptr<RankingAnswer> answer);
  static Routine GetDataMultiplayer(std::shared_ptr<RankingAnswer> answer);
  // Exchanges 5 and 6, with the controller's own timing.
  static Routine GetValueMissions(float requestTime, float maxTime,
                                  std::shared_ptr<RecordAnswer> answer);
  static Routine GetValueChallenge(float requestTime, float maxTime,
                                   std::shared_ptr<RecordAnswer> answer);
  // Exchange 4: the picture of a ranking row, into slot of list and onto target while it exists.
  static Routine LoadImage(std::string url, size_t slot, std::shared_ptr<AvatarList> list,
                           Ref<Picture> target);

  // An avatar address the client will fetch: http(s), no user part, on the score server's host
  // or one of settings.avatarHosts.
  static bool IsAllowedAvatar(const std::string& url);
  // The picture's lower-left min(width, 128) x min(height, 128) pixels, pivot lower-left.
  static SpritePtr AvatarSprite(const Image& picture, const std::string& name);
  // The host of an http(s) address, lower case; empty when it has none or a user part.
  static std::string HostOf(const std::string& url);
};
