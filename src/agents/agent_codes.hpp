#pragma once
// The integer codes an agent's plan is made of, its caste codes and its task marks. The numbers
// are what plans, saves and panels store and compare.

#include <cstdint>

namespace fm {

enum : std::int32_t {
    ST_STOP = -1,
    ST_WAIT = 0,
    ST_WALK_AROUND = 1,
    ST_GO_TO = 2,
    ST_GO_TO_OBJECT = 3,
    ST_EAT = 4,
    ST_ATTACK_ENEMY = 5,
    ST_TAKE_PIECE = 7,
    ST_RELEASE = 8,
    ST_GO_TO_NEST = 9,
    ST_LOOK = 10,
    ST_TRAIL_ON = 11,
    ST_TRAIL_OFF = 12,
    ST_FEED_LARVA = 13,
    ST_PATROL = 15,
    ST_FOLLOW_CARRIER = 16,
    ST_CHARGE = 17,
    ST_SLEEP = 18,
    ST_TURN_TO = 19,
    ST_FEED_OTHER = 20,
    ST_DIG = 21,
    ST_LAY_EGG = 22,
    ST_GRAB = 23,
    ST_GRAB_FOOD = 24,
    ST_RELEASE_REMOVE = 25,
};

enum : std::int32_t {
    CASTE_SCOUT = 0,
    CASTE_NEST_WORKER = 1,
};

// caste_vgl: free on its own idle plans, or taken over by an order or a reaction.
enum : std::int32_t {
    VGL_FREE = 1,
    VGL_ON_TASK = 10,
};

// Sub-types of caste registration.
enum : std::int32_t {
    SUBTYPE_WORKER = 0,
    SUBTYPE_QUEEN = 1,
    SUBTYPE_MALE = 2,
};

}  // namespace fm
