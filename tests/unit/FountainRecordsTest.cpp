// The fountain's GPU records against the rules: every particle the GPU
// draws sits where the rules put it, in every stream, through births,
// removals, lines that leave their power of two, halted frames and streams
// swapped out and back; and a settled fountain hands the GPU only a few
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
    void frame() {
        updateParticles(streams, 25);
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
        }
        ASSERT_EQ(records.liveRecords(), streams[0].size());
        ASSERT_EQ(aliveCount(records), streams[0].size());
        ASSERT_LE(records.windowSize(), kRingSlots);
    }
    // A settled frame: births, lines that left their power of two and the
    // oldest records moved up, well within 32 KiB.
    EXPECT_LT(mostWritten * kRecordFloats * sizeof(float), 16384u);
    EXPECT_LT(records.windowSize(), streams[0].size() * 3 / 2);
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
