// The outside services as the tests script and read them: one of each for the whole process,
// installed fresh by every harness (a run with the desktop stand-ins puts those over them).
#pragma once

#include "tests/fakes/recording_ads.h"
#include "tests/fakes/recording_analytics.h"
#include "tests/fakes/scripted_games.h"
#include "tests/fakes/scripted_microblog.h"
#include "tests/fakes/scripted_review.h"
#include "tests/fakes/scripted_social.h"

namespace wf {

struct ServiceFakes {
  RecordingAds ads;
  RecordingAnalytics analytics;
  ScriptedSocial social;
  ScriptedMicroblog microblog;
  ScriptedGames games;
  ScriptedReview review;
};

inline ServiceFakes& serviceFakes() {
  static ServiceFakes fakes;
  return fakes;
}

// Empties every fake and makes it the installed service.
inline void installServiceFakes() {
  ServiceFakes& f = serviceFakes();
  f = ServiceFakes();
  setAds(&f.ads);
  setAnalytics(&f.analytics);
  setSocial(&f.social);
  setMicroblog(&f.microblog);
  setGames(&f.games);
  setReview(&f.review);
}

}  // namespace wf
