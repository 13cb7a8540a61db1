// The back key over what covers the game: a full-screen ad, then a service's sheet (share,
// leaderboard, rating). They are drawn on canvases of their own above the game's, where the
// screen back key does not look, and a phone's back key closes them first.
#pragma once

namespace wf {

// Closes the topmost of them the way its own close button does: the interstitial at once, a
// rewarded video early (so it pays nothing), a sheet as its cancel. True when one was up, closed
// or not (its close not pressable at this moment), so the screen underneath does not also act.
bool serviceBackKey();

// One of them is up: what lies under it, the hunt's hint cards say, waits.
bool serviceCovers();

}  // namespace wf
