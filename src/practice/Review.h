#pragma once

#include <cstdint>

// The problems the practice poses itself, ahead of a fresh draw, with
// "bring back" (W_REVIEW) and fact families (W_FAMILIES) on:
//   1. a problem missed in this drill, again after two to four others,
//      until it is answered right;
//   2. a problem missed in recent drills and not yet answered right on two
//      different days since, on at most a quarter of the problems;
//   3. the rest of the fact family of the problem drawn before.
// A problem of a kind that is not ticked waits. With both off nothing is
// posed and nothing is drawn.

// Forgets the drill before: called as the practice of a run begins.
void P_STARTREVIEW();

// Called for every problem, as it is chosen: true when the practice poses
// it, with its kind and numbers (the dividend and divisor of a division).
bool P_POSEPRACTICE(int16_t& kind, int16_t& first, int16_t& second);

// The problem just drawn afresh: with fact families on, the rest of its
// family is asked next (the two sums and the two differences of a + b = c,
// the two products and the two quotients of a x b = c), each once.
void P_FAMILYFOLLOWS(int16_t kind, int16_t first, int16_t second);

// The problem on the card was answered: a miss brings it back after two to
// four others (a draw says how many), a right answer puts it away.
void P_PRACTICEANSWERED(int16_t kind, int16_t first, int16_t second, bool right);
