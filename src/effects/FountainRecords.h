// The fountain as the GPU draws it: particles move along straight lines, so
// the GPU keeps one record per particle (where its line starts, how far it
// goes per update, the update it starts at) and the vertex stage works out
// where the particle is now. The rules (Particle.h) stay on the processor;
// these records follow them and hand the GPU only what changed.
//
// One record serves all four streams: they hold the same particles, index
// for index, and differ only in the sign of the horizontal steps, so the
// record carries both signs' lines (x going down for streams 1 and 4, up for
// 2 and 3; z down for 1 and 2, up for 3 and 4) and the draw picks one per
// stream instance.
//
// The processor adds the steps in float one update at a time, so a position
// drifts from the straight line by its rounding. A record's step is the step
// the processor actually takes at the record's start (the rounded one), which
// keeps the line exact while the coordinate stays within one power of two;
// every sync compares every particle's line with its position and starts a
// new record where they differ by more than kLineTolerance. What the GPU
// draws is therefore the processor's positions within that tolerance.
//
// A record also carries what the drawing needs to know of its particle
// beside where it is: its age at the record's start (the GPU adds
// kAgeStepPerUpdate a update, and a record whose particle aged otherwise,
// after a long frame, is started again like one that left its line) and a
// key drawn from its velocity, which stays the particle's for its whole
// life: its two low bits pick which of the four streams' copies the sprite
// shows, the rest a share that says whether it is shown (ParticleBatch.h).
//
// Records live in a ring: new ones go at the head, a bit per ring slot says
// which are alive, and the draw covers the slots from the oldest live one
// (the tail) to the head. The oldest live records are moved to the head a
// few at a time to keep that window close to the number alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/Particle.h"

namespace quorvel::effects {

// Largest gap between a record's line and its particle's position, particle
// space units (the sprites are a few tenths across).
constexpr float kLineTolerance = 1e-4f;

// The ageing step of an update as the GPU counts it: particleStep's for any
// frame shorter than five sevenths of a second.
constexpr int kAgeStepPerUpdate = 25;

// A particle's key, 0 to kParticleKeys - 1, from its velocity (the same for
// every record of its life, and alike for all four streams).
constexpr uint32_t kParticleKeys = 256;
uint32_t particleKey(const Vec3& velocity);

// Floats per record: (x down, x up, y, start update), (z down, z up, y step,
// look), (x down step, x up step, z down step, z up step); look is the age at
// the start times kParticleKeys plus the key, exact in a float for ages
// below 2^16.
constexpr int kRecordFloats = 12;
// Ring slots; three RGBA texels a record stays within the smallest texture
// buffer GL allows (65536 texels).
constexpr uint32_t kRingSlots = 16384;
// Update numbers are kept modulo this, exactly representable as floats.
constexpr uint32_t kUpdateWrap = 1u << 20;

// Where a record's line is after n updates (what the vertex stage computes).
inline float alongLine(float start, float step, uint32_t n) { return start + static_cast<float>(n) * step; }

class FountainRecords {
public:
    FountainRecords();

    // Brings the records in line with the streams after `updates` updates
    // of the rules (a count that grows by one per updateParticles call).
    void sync(const ParticleStreams& streams, uint32_t updates);

    // The ring's slots, kRecordFloats floats each, and one alive bit per slot
    // (bit s % 32 of word s / 32).
    const std::vector<float>& records() const { return records_; }
    const std::vector<uint32_t>& aliveBits() const { return alive_; }
    // The drawn window: `windowSize` slots from slot `firstSlot`, wrapping.
    uint32_t firstSlot() const { return static_cast<uint32_t>(tail_ % kRingSlots); }
    uint32_t windowSize() const { return static_cast<uint32_t>(head_ - tail_); }
    uint32_t liveRecords() const { return static_cast<uint32_t>(entries_.size()); }

    // Slots written since the last takeChanges, as (first slot, count) runs
    // (at most two: the ring wraps), and whether any alive bit changed.
    struct Changes {
        uint32_t first[2] = {0, 0}, count[2] = {0, 0};
        bool aliveChanged = false;
    };
    Changes takeChanges();

    // Particle i's position on its record's line in `stream` (0..3) after
    // `updates`, its age then and its key: what the GPU draws for it.
    Vec3 drawnPosition(uint32_t i, int stream, uint32_t updates) const;
    int drawnAge(uint32_t i, uint32_t updates) const;
    uint32_t drawnKey(uint32_t i) const;

    // How far the fountain reaches across its rise at the last sync: how
    // far the oldest particle (the first: emissions append) has gone in the
    // x-y plane, where every particle moves at one speed, so no particle is
    // further than that from the emission point in x. Half the width of the
    // box the particles fill.
    float reach() const { return reach_; }

private:
    // A particle's record as the processor checks it, beside the ring so
    // the check reads memory in stream order.
    struct Entry {
        Vec3 velocity;       // the particle's identity: set once at its emission
        uint32_t firstUpdate = 0;  // modulo kUpdateWrap
        int age = 0;               // at firstUpdate
        float start[5] = {};  // x down, x up, y, z down, z up
        float step[5] = {};
        uint64_t slot = 0;   // ring position (not yet wrapped)
    };
    uint64_t writeRecord(Entry& entry, const ParticleStreams& streams, size_t i, uint32_t updates);
    void kill(uint64_t slot);
    bool onLine(const Entry& entry, const ParticleStreams& streams, size_t i, uint32_t updates) const;
    void compact(const ParticleStreams& streams, uint32_t updates);
    void rebuild(const ParticleStreams& streams, uint32_t updates);

    std::vector<float> records_;
    std::vector<uint32_t> alive_;
    std::vector<Entry> entries_;             // one per particle, in stream order
    std::vector<Entry> nextEntries_;         // the next sync's entries, built here
    std::vector<uint32_t> owner_;            // entry index of each live slot
    uint64_t tail_ = 0, head_ = 0;           // window [tail, head) of the ring
    uint64_t writtenFrom_ = 0;               // slots [writtenFrom, head) not yet taken
    bool aliveChanged_ = false;
    float reach_ = 0;
};

}  // namespace quorvel::effects
