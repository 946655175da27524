// The fountain's GPU records against the rules: every particle the GPU
// draws sits where the rules put it, in every stream, at the rules' age,
// through births, removals, lines that leave their power of two, long
// frames that age the particles faster, halted frames and streams swapped
// out and back; a particle keeps its key for life and the keys share the
// particles out evenly; and a settled fountain hands the GPU only a few
// records a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "effects/FountainRecords.h"

namespace quorvel::effects {
namespace {

// Largest distance, over every particle of every stream, between where the
// records draw it and where the rules hold it.
float worstGap(const FountainRecords& records, const ParticleStreams& streams, uint32_t updates) {
    float worst = 0;
    for (int s = 0; s < 4; ++s)
        for (uint32_t i = 0; i < streams[s].size(); ++i) {
            const Vec3 drawn = records.drawnPosition(i, s, updates);
            const Vec3& held = streams[s][i].position;
            worst = std::max({worst, std::fabs(drawn.x - held.x), std::fabs(drawn.y - held.y),
                              std::fabs(drawn.z - held.z)});
        }
    return worst;
}

// Particles whose drawn age is not the rules' age.
size_t agesOff(const FountainRecords& records, const ParticleStreams& streams, uint32_t updates) {
    size_t off = 0;
    for (uint32_t i = 0; i < streams[0].size(); ++i) off += records.drawnAge(i, updates) != streams[0][i].age ? 1 : 0;
    return off;
}

uint32_t aliveCount(const FountainRecords& records) {
    uint32_t count = 0;
    for (uint32_t word : records.aliveBits()) count += static_cast<uint32_t>(__builtin_popcount(word));
    return count;
}

uint32_t writtenSlots(const FountainRecords::Changes& changes) { return changes.count[0] + changes.count[1]; }

class FountainRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(7); }
    // One frame of the game: the rules' update, then the sync before the draw.
    void frame(int step = 25) {
        updateParticles(streams, step);
        ++updates;
        records.sync(streams, updates);
    }
    ParticleStreams streams;
    FountainRecords records;
    uint32_t updates = 0xFFFFFFFFu - 300;  // the count wraps during the run
};

TEST_F(FountainRecordsTest, DrawsEveryParticleWhereTheRulesHoldItOverWholeLifetimes) {
    uint32_t mostWritten = 0;
    for (int f = 0; f < 1500; ++f) {
        frame();
        const uint32_t written = writtenSlots(records.takeChanges());
        if (f > 900) mostWritten = std::max(mostWritten, written);  // every first-born particle has gone
        if (f % 5 == 0) {
            ASSERT_LE(worstGap(records, streams, updates), kLineTolerance) << "frame " << f;
            ASSERT_EQ(agesOff(records, streams, updates), 0u) << "frame " << f;
        }
        // The box's half-width: no particle further in x, and one of those
        // moving nearly along x not far short of it.
        float furthest = 0;
        for (const Particle& p : streams[0]) furthest = std::max(furthest, std::fabs(p.position.x - kEmissionPoint.x));
        ASSERT_GE(records.reach() * 1.0001f, furthest) << "frame " << f;  // both summed in float
        ASSERT_LE(records.reach(), furthest * 1.15f + 0.2f) << "frame " << f;
        ASSERT_EQ(records.liveRecords(), streams[0].size());
        ASSERT_EQ(aliveCount(records), streams[0].size());
        ASSERT_LE(records.windowSize(), kRingSlots);
    }
    // A settled frame: births, lines that left their power of two and the
    // oldest records moved up, well within 32 KiB.
    EXPECT_LT(mostWritten * kRecordFloats * sizeof(float), 16384u);
    EXPECT_LT(records.windowSize(), streams[0].size() * 3 / 2);
}

// A long frame ages every particle by more than the usual step: their
// records start again at the rules' ages, and the frames after it write
// only a few again.
TEST_F(FountainRecordsTest, AFrameThatAgesFasterStartsTheRecordsAgainAtTheRulesAges) {
    // The step the GPU counts is an ordinary frame's: else every record
    // would start again every frame.
    for (const double dt : {1.0 / 144, 1.0 / 60, 0.05, 0.5}) ASSERT_EQ(particleStep(dt), kAgeStepPerUpdate) << dt;
    for (int f = 0; f < 100; ++f) frame();
    records.takeChanges();
    frame(particleStep(2.0));
    EXPECT_EQ(agesOff(records, streams, updates), 0u);
    EXPECT_GE(writtenSlots(records.takeChanges()), streams[0].size() - 20);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(agesOff(records, streams, updates), 0u);
    EXPECT_LE(worstGap(records, streams, updates), kLineTolerance);
    EXPECT_LT(writtenSlots(records.takeChanges()), streams[0].size() / 4);
}

// The key picks a particle's stream (its two low bits) and its share (the
// rest): every record of a particle's life carries the same key, and over a
// fountain the four streams and the shares come out even.
TEST_F(FountainRecordsTest, AParticleKeepsItsKeyForLifeAndTheKeysShareTheParticlesOutEvenly) {
    for (int f = 0; f < 200; ++f) frame();
    std::vector<uint32_t> keys(streams[0].size());
    for (uint32_t i = 0; i < keys.size(); ++i) {
        keys[i] = records.drawnKey(i);
        ASSERT_EQ(keys[i], particleKey(streams[0][i].velocity));
    }
    // The youngest particle, found again by its velocity 300 updates on,
    // past a power of two and moved up the ring.
    size_t youngest = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (streams[0][i].age < streams[0][youngest].age) youngest = i;
    const Vec3 velocity = streams[0][youngest].velocity;
    for (int f = 0; f < 300; ++f) frame();
    size_t again = 0;
    while (again < streams[0].size() && !(streams[0][again].velocity.x == velocity.x &&
                                           streams[0][again].velocity.y == velocity.y &&
                                           streams[0][again].velocity.z == velocity.z))
        ++again;
    ASSERT_LT(again, streams[0].size());
    EXPECT_EQ(records.drawnKey(static_cast<uint32_t>(again)), keys[youngest]);

    size_t perStream[4] = {}, lowShare = 0;
    for (uint32_t key : keys) {
        ASSERT_LT(key, kParticleKeys);
        ++perStream[key & 3];
        lowShare += (key >> 2) < kParticleKeys / 16 ? 1 : 0;  // the lowest quarter of the shares
    }
    for (size_t n : perStream) {
        EXPECT_GT(n, keys.size() / 4 * 9 / 10);
        EXPECT_LT(n, keys.size() / 4 * 11 / 10);
    }
    EXPECT_GT(lowShare, keys.size() / 4 * 9 / 10);
    EXPECT_LT(lowShare, keys.size() / 4 * 11 / 10);
}

TEST_F(FountainRecordsTest, AHaltedFrameWritesNothingAndStreamsSwappedOutAndBackAreDrawnAgain) {
    for (int f = 0; f < 50; ++f) frame();
    records.takeChanges();

    records.sync(streams, updates);  // paused: no update between two draws
    const FountainRecords::Changes halted = records.takeChanges();
    EXPECT_EQ(writtenSlots(halted), 0u);
    EXPECT_FALSE(halted.aliveChanged);

    ParticleStreams none;
    records.sync(none, updates);
    EXPECT_EQ(records.liveRecords(), 0u);
    EXPECT_EQ(aliveCount(records), 0u);
    records.sync(streams, updates);
    EXPECT_EQ(records.liveRecords(), streams[0].size());
    EXPECT_LE(worstGap(records, streams, updates), kLineTolerance);
    EXPECT_EQ(agesOff(records, streams, updates), 0u);
}

TEST_F(FountainRecordsTest, ParticlesThatLookAlikeStillLandWhereTheRulesPutThem) {
    // Equal velocities cannot tell particles apart; the lines must still
    // match after the middle one goes.
    Particle p;
    p.position = kEmissionPoint;
    p.velocity = Vec3(0.1f, 0.1f, 0.1f);
    for (ParticleStream& s : streams) s.assign(3, p);
    for (ParticleStream& s : streams) s[2].position.y += 5;
    records.sync(streams, updates);
    for (ParticleStream& s : streams) s.erase(s.begin() + 1);
    records.sync(streams, updates);
    EXPECT_EQ(records.liveRecords(), 2u);
    EXPECT_LE(worstGap(records, streams, updates), kLineTolerance);
}

}  // namespace
}  // namespace quorvel::effects
