#include "effects/FountainRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvel::effects {

namespace {

// Records moved from the tail per sync, and how far the window may exceed
// the live records before they are.
constexpr uint32_t kMovesPerSync = 64;
// With 1000 live records the window may reach 1000 + 250 + 64 = 1314 slots before any are moved.
uint32_t roomyWindow(uint32_t live) { return live + live / 4 + 64; }

bool sameVelocity(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The step the rules take from `from` when adding `delta`, after rounding.
float takenStep(float from, float delta) {
    // Near 16 floats lie about 0.0000019 apart, so adding 0.0000001 gives 16 again and the step
    // taken is 0, not delta.
    const float to = from + delta;
    return to - from;
}

uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// What the vertex stage unpacks: age * kParticleKeys + key.
float lookOf(int age, uint32_t key) {
    const int kept = std::clamp(age, 0, 65535);
    return static_cast<float>(static_cast<uint32_t>(kept) * kParticleKeys + key);
}

}  // namespace

uint32_t particleKey(const Vec3& velocity) {
    // The three components' bits, mixed so that every bit of each moves the
    // top byte (an emission's velocities differ mostly in their low bits).
    uint32_t h = bitsOf(velocity.x) * 0x9E3779B1u;
    h = (h ^ (h >> 15) ^ bitsOf(velocity.y)) * 0x85EBCA77u;
    h = (h ^ (h >> 13) ^ bitsOf(velocity.z)) * 0xC2B2AE3Du;
    h ^= h >> 16;
    return h % kParticleKeys;
}

FountainRecords::FountainRecords()
    : records_(static_cast<size_t>(kRingSlots) * kRecordFloats, 0.0f), alive_(kRingSlots / 32, 0u),
      owner_(kRingSlots, 0u) {}

void FountainRecords::kill(uint64_t slot) {
    // Only the bit changes: tail_ stays put until a later skip over dead slots, and the entry's
    // owner_ value goes stale.
    const uint32_t s = static_cast<uint32_t>(slot % kRingSlots);
    alive_[s / 32] &= ~(1u << (s % 32));
    aliveChanged_ = true;
}

uint64_t FountainRecords::writeRecord(Entry& entry, const ParticleStreams& streams, size_t i, uint32_t updates) {
    // Streams 1 and 3 between them hold both signs of both horizontal lines.
    const Vec3& down = streams[0][i].position;
    const Vec3& up = streams[2][i].position;
    const Vec3& v = streams[0][i].velocity;
    entry.firstUpdate = updates % kUpdateWrap;
    entry.age = streams[0][i].age;
    const float start[5] = {down.x, up.x, down.y, down.z, up.z};
    const float delta[5] = {-v.x, v.x, 2 * v.y, -v.z, v.z};
    for (int k = 0; k < 5; ++k) {
        entry.start[k] = start[k];
        entry.step[k] = takenStep(start[k], delta[k]);
    }
    entry.slot = head_++;
    const uint32_t s = static_cast<uint32_t>(entry.slot % kRingSlots);
    float* r = &records_[static_cast<size_t>(s) * kRecordFloats];
    const float record[kRecordFloats] = {entry.start[0], entry.start[1], entry.start[2], static_cast<float>(entry.firstUpdate),
                                         entry.start[3], entry.start[4], entry.step[2],  lookOf(entry.age, particleKey(v)),
                                         entry.step[0],  entry.step[1],  entry.step[3],  entry.step[4]};
    std::copy_n(record, kRecordFloats, r);
    alive_[s / 32] |= 1u << (s % 32);
    aliveChanged_ = true;
    return entry.slot;
}

bool FountainRecords::onLine(const Entry& entry, const ParticleStreams& streams, size_t i, uint32_t updates) const {
    const uint32_t n = (updates - entry.firstUpdate) & (kUpdateWrap - 1);
    const Vec3& down = streams[0][i].position;
    const Vec3& up = streams[2][i].position;
    const float held[5] = {down.x, up.x, down.y, down.z, up.z};
    float gap = 0;
    for (int k = 0; k < 5; ++k) gap = std::max(gap, std::fabs(alongLine(entry.start[k], entry.step[k], n) - held[k]));
    const long long age = entry.age + static_cast<long long>(n) * kAgeStepPerUpdate;
    return gap <= kLineTolerance && age == streams[0][i].age;
}

void FountainRecords::sync(const ParticleStreams& streams, uint32_t updates) {
    size_t count = streams[0].size();
    for (const ParticleStream& stream : streams) count = std::min(count, stream.size());
    count = std::min(count, static_cast<size_t>(kRingSlots));

    // Removals keep the order of the rest and emissions append, so the
    // particles still alive are found in the old entries by walking both
    // lists once; a particle's velocity never changes and tells it apart.
    std::vector<Entry>& next = nextEntries_;  // kept between syncs: no allocation per frame
    next.clear();
    next.reserve(count);
    size_t j = 0;
    bool full = false;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& velocity = streams[0][i].velocity;
        while (j < entries_.size() && !sameVelocity(entries_[j].velocity, velocity)) kill(entries_[j++].slot);
        Entry entry;
        entry.velocity = velocity;
        bool fresh = true;
        if (j < entries_.size()) {
            entry = entries_[j++];
            fresh = !onLine(entry, streams, i, updates);
            if (fresh) kill(entry.slot);
        }
        if (fresh) {
            while (tail_ < head_ && !(alive_[(tail_ % kRingSlots) / 32] >> (tail_ % kRingSlots % 32) & 1u)) ++tail_;
            full = full || head_ - tail_ >= kRingSlots;
            if (!full) writeRecord(entry, streams, i, updates);
        }
        next.push_back(entry);
        if (!full) owner_[entry.slot % kRingSlots] = static_cast<uint32_t>(next.size() - 1);
    }
    while (j < entries_.size()) kill(entries_[j++].slot);
    entries_.swap(next);
    reach_ = 0;
    if (count > 0) {  // y goes twice the x-y step, x once
        const Vec3& oldest = streams[0][0].position;
        reach_ = std::hypot(oldest.x - kEmissionPoint.x, (oldest.y - kEmissionPoint.y) / 2);
    }
    if (full)
        rebuild(streams, updates);
    else
        compact(streams, updates);
}

void FountainRecords::compact(const ParticleStreams&, uint32_t) {
    auto aliveAt = [&](uint64_t slot) {
        const uint32_t s = static_cast<uint32_t>(slot % kRingSlots);
        return (alive_[s / 32] >> (s % 32) & 1u) != 0;
    };
    auto skipDead = [&] {
        while (tail_ < head_ && !aliveAt(tail_)) ++tail_;
    };
    // From here on tail_ rests on a live slot whenever the window is not empty, so owner_ at the
    // tail is valid in the loop.
    skipDead();
    const uint32_t live = liveRecords();
    for (uint32_t moved = 0; moved < kMovesPerSync && windowSize() > roomyWindow(live); ++moved) {
        // A record does not depend on where it sits: copy it to the head.
        const uint32_t from = static_cast<uint32_t>(tail_ % kRingSlots);
        const uint32_t entry = owner_[from];
        // Killing comes before the new bit is set: with a full window the tail and the head share
        // one slot, and the other order would leave the moved record dead.
        kill(tail_);
        const uint64_t slot = head_++;
        const uint32_t to = static_cast<uint32_t>(slot % kRingSlots);
        std::copy_n(&records_[static_cast<size_t>(from) * kRecordFloats], kRecordFloats,
                    &records_[static_cast<size_t>(to) * kRecordFloats]);
        alive_[to / 32] |= 1u << (to % 32);
        entries_[entry].slot = slot;
        owner_[to] = entry;
        skipDead();
    }
}

void FountainRecords::rebuild(const ParticleStreams& streams, uint32_t updates) {
    std::fill(alive_.begin(), alive_.end(), 0u);
    aliveChanged_ = true;
    // Emptying the window at the head, not at slot 0, lets takeChanges still see the rewritten
    // slots as new; sync's cap on the count makes them fit.
    tail_ = head_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        writeRecord(entries_[i], streams, i, updates);
        owner_[entries_[i].slot % kRingSlots] = static_cast<uint32_t>(i);
    }
}

FountainRecords::Changes FountainRecords::takeChanges() {
    Changes changes;
    const uint64_t written = head_ - writtenFrom_;
    // A whole lap or more has touched every slot, so one run from slot 0 covers it.
    if (written >= kRingSlots) {
        changes.count[0] = kRingSlots;
    } else if (written > 0) {
        const uint32_t first = static_cast<uint32_t>(writtenFrom_ % kRingSlots);
        const uint32_t count = static_cast<uint32_t>(written);
        changes.first[0] = first;
        // Writing 10 slots from 16380 gives the runs (16380, 4) and (0, 6).
        changes.count[0] = std::min(count, kRingSlots - first);
        changes.count[1] = count - changes.count[0];  // the part past the ring's end starts at slot 0
    }
    changes.aliveChanged = aliveChanged_;
    writtenFrom_ = head_;
    aliveChanged_ = false;
    return changes;
}

Vec3 FountainRecords::drawnPosition(uint32_t i, int stream, uint32_t updates) const {
    // From the ring, as the GPU reads it.
    const float* r = &records_[static_cast<size_t>(entries_[i].slot % kRingSlots) * kRecordFloats];
    const uint32_t n = (updates - static_cast<uint32_t>(r[3])) & (kUpdateWrap - 1);
    // Stream 1, for example, takes x from the rising line (r[1], r[9]) and z from the falling one
    // (r[4], r[10]).
    const bool xUp = stream == 1 || stream == 2, zUp = stream >= 2;
    return Vec3(xUp ? alongLine(r[1], r[9], n) : alongLine(r[0], r[8], n), alongLine(r[2], r[6], n),
                zUp ? alongLine(r[5], r[11], n) : alongLine(r[4], r[10], n));
}

int FountainRecords::drawnAge(uint32_t i, uint32_t updates) const {
    const float* r = &records_[static_cast<size_t>(entries_[i].slot % kRingSlots) * kRecordFloats];
    const uint32_t n = (updates - static_cast<uint32_t>(r[3])) & (kUpdateWrap - 1);
    return static_cast<int>(static_cast<uint32_t>(r[7]) / kParticleKeys + n * kAgeStepPerUpdate);
}

uint32_t FountainRecords::drawnKey(uint32_t i) const {
    const float* r = &records_[static_cast<size_t>(entries_[i].slot % kRingSlots) * kRecordFloats];
    return static_cast<uint32_t>(r[7]) % kParticleKeys;
}

}  // namespace quorvel::effects
