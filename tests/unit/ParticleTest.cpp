// The fountain's bookkeeping: how many particles each update emits, when they
// expire, and how the four streams mirror one emission.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/Particle.h"

namespace quorvel::effects {
namespace {

// Checks the particle functions on four parallel streams, in which one index stands for the same
// emission. An update moves and ages the particles, removes the expired ones and then emits new
// ones, so a freed place can be filled in the same call. streamsOf builds streams of identical
// particles at the emission point, and the tests then set single ages or velocities by hand.
// Emission draws from std::rand, so tests that compare emitted values seed it first.
ParticleStreams streamsOf(size_t count, int age = 0) {
    Particle p;
    p.position = kEmissionPoint;
    p.age = age;
    ParticleStreams streams;
    for (ParticleStream& s : streams) s.assign(count, p);
    return streams;
}

// The step is 35 times the seconds, cut to a whole number, but at least 25: 0.75 s gives 26.25 and
// so 26, while 0.016 s gives 0.56 and is raised to 25.
TEST(ParticleStep, IsTwentyFiveUpToFiveSeventhsOfASecondThenThirtyFivePerSecond) {
    const struct {
        double dt;
        int step;
    } cases[] = {{0.0, 25}, {0.016, 25}, {25.0 / 35, 25}, {0.75, 26}, {1.0, 35}, {2.0, 70}};
    for (const auto& c : cases) EXPECT_EQ(particleStep(c.dt), c.step) << c.dt;
}

// Each call adds half the gap to 8000, rounded down, plus one: from 3998 the gap is 4002, so 2001
// + 1 = 2002 particles bring it to 6000. At 8000 one more still comes, and 8001 is where emission
// stops.
TEST(EmitParticles, TopsTheStreamsUpTowardsEightThousand) {
    const struct {
        size_t before, after;
    } cases[] = {{0, 4001}, {3998, 6000}, {7998, 8000}, {7999, 8000}, {8000, 8001}, {8001, 8001}};
    for (const auto& c : cases) {
        ParticleStreams streams = streamsOf(c.before);
        emitParticles(streams);
        for (const ParticleStream& s : streams) EXPECT_EQ(s.size(), c.after) << "from " << c.before;
    }
}

TEST(EmitParticles, StartsEveryParticleAtTheEmissionPointWithPlanarSpeedPointTwo) {
    std::srand(1);
    ParticleStreams streams;
    emitParticles(streams);
    for (const Particle& p : streams[0]) {
        EXPECT_EQ(p.position.x, 40);
        EXPECT_EQ(p.position.y, 1100);
        EXPECT_EQ(p.position.z, -40);
        EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 0.2, 1e-6);
        // Ages start spread over the whole lifetime, so one batch does not expire all at once.
        EXPECT_GE(p.age, 0);
        EXPECT_LT(p.age, 22000);
        EXPECT_FALSE(std::isnan(p.velocity.z));
    }
}

TEST(EmitParticles, TheSameSequenceGivesTheSameFountain) {
    std::srand(1);
    ParticleStreams first;
    emitParticles(first);
    // Seeding again restarts the random sequence. The result depends on the order and number of
    // draws, so an extra draw inside the emission would shift the values after it.
    std::srand(1);
    ParticleStreams second;
    emitParticles(second);
    ASSERT_EQ(first[0].size(), second[0].size());
    for (size_t i = 0; i < first[0].size(); ++i) {
        EXPECT_EQ(first[0][i].age, second[0][i].age);
        EXPECT_EQ(first[0][i].velocity.x, second[0][i].velocity.x);
    }
}

TEST(RemoveExpiredParticles, RemovesOnlyParticlesPastTheLimitFromAllStreams) {
    // The other three streams keep age 100 throughout and still shrink to three: the ages in the
    // first stream decide for all four.
    ParticleStreams streams = streamsOf(4, 100);
    streams[0][1].age = 22001;
    streams[0][3].age = 22000;  // at the limit: stays
    removeExpiredParticles(streams);
    for (const ParticleStream& s : streams) EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(streams[0][2].age, 22000);
}

// Erasing index 0 moves the second particle into its place while the walk goes on to index 1, so
// that particle is only met by the next call.
TEST(RemoveExpiredParticles, OfTwoNeighboursTheSecondGoesOneUpdateLater) {
    ParticleStreams streams = streamsOf(3, 100);
    streams[0][0].age = streams[0][1].age = 30000;
    removeExpiredParticles(streams);
    EXPECT_EQ(streams[0].size(), 2u);
    removeExpiredParticles(streams);
    EXPECT_EQ(streams[0].size(), 1u);
}

// Runs of expired particles against the walk as written: index i steps on
// after every erase, so of each run every other one goes. The survivors
// are told apart by their ages, and every stream loses the same entries.
TEST(RemoveExpiredParticles, KeepsWhatTheErasingWalkKeepsForRunsOfExpiredParticles) {
    // In the first row the walk erases entries 0, 2, 4 and 7 and leaves 1, 3, 5 and 6: entries 1
    // and 5 have expired too, but each slid into a place already passed.
    const std::vector<std::vector<int>> cases = {
        {30000, 30000, 30000, 5, 30000, 30000, 7, 30000},
        {1, 30000, 2, 30000, 30000, 30000, 30000, 3},
        {30000},
        {},
        {-1, 30000, 4},  // a negative age compares as a large unsigned one
    };
    for (const std::vector<int>& ages : cases) {
        ParticleStreams streams = streamsOf(ages.size());
        // Position x holds the entry's original index, which tells survivors apart even when their
        // ages are equal.
        for (ParticleStream& s : streams)
            for (size_t i = 0; i < ages.size(); ++i) s[i].age = ages[i], s[i].position.x = static_cast<float>(i);
        std::vector<float> expected;  // the walk, on stream 1's entries
        ParticleStream walk = streams[0];
        for (size_t i = 0; i < walk.size(); ++i)
            if (static_cast<unsigned>(walk[i].age) > 22000u) walk.erase(walk.begin() + static_cast<long>(i));
        for (const Particle& p : walk) expected.push_back(p.position.x);

        removeExpiredParticles(streams);
        for (const ParticleStream& s : streams) {
            std::vector<float> left;
            for (const Particle& p : s) left.push_back(p.position.x);
            EXPECT_EQ(left, expected);
        }
    }
}

TEST(UpdateParticles, AParticleBornAtAgeZeroLivesEightHundredEightyUpdatesAtStepTwentyFive) {
    ParticleStreams streams = streamsOf(1, 0);
    for (ParticleStream& s : streams) s.reserve(1);  // the particle under test stays at index 0
    // -1 for an empty stream can never equal an expected age, so a particle lost too early fails
    // the loop's check.
    const auto survivorAge = [&] { return streams[0].empty() ? -1 : streams[0][0].age; };
    for (int update = 1; update <= 880; ++update) {
        updateParticles(streams, 25);
        ASSERT_EQ(survivorAge(), 25 * update) << "update " << update;
    }
    // 880 updates bring the age to exactly 22000, which is still allowed; this one makes 22025.
    updateParticles(streams, 25);
    EXPECT_NE(survivorAge(), 881 * 25) << "removed in the 881st update";
}

TEST(UpdateParticles, AParticleEmittedAtAge21990ExpiresInTheFirstUpdate) {
    ParticleStreams streams = streamsOf(1, 21990);
    // At 8001 nothing is emitted, so the one new particle can only come from the place freed by
    // the expiry. Emitting before removing would leave 8000.
    for (ParticleStream& s : streams) s.resize(8001, s[0]);
    for (ParticleStream& s : streams)
        for (size_t i = 1; i < s.size(); ++i) s[i].age = 0;
    updateParticles(streams, 25);
    // 21990 + 25 is past the limit: removed, and the stream of 8000 gets one new particle.
    EXPECT_EQ(streams[0].size(), 8001u);
    EXPECT_EQ(streams[0][0].age, 25) << "its neighbour moved into the first slot";
}

TEST(UpdateParticles, TheFourStreamsMirrorOneParticleAboutTheEmissionPoint) {
    ParticleStreams streams = streamsOf(1, 0);
    // All four streams store the same velocity. The mirroring comes from the signs used when
    // moving: the first stream subtracts x and z, the second adds x, the third adds both and the
    // fourth adds only z. Height rises by twice the y velocity in each of them, 0.4 here.
    for (ParticleStream& s : streams) s[0].velocity = Vec3(0.1f, 0.2f, 0.3f);
    for (ParticleStream& s : streams) s.resize(8001, s[0]);  // no emission in the way
    updateParticles(streams, 25);
    const Vec3 p1 = streams[0][0].position, p2 = streams[1][0].position;
    const Vec3 p3 = streams[2][0].position, p4 = streams[3][0].position;
    EXPECT_FLOAT_EQ(p1.x, 40 - 0.1f);
    EXPECT_FLOAT_EQ(p1.z, -40 - 0.3f);
    EXPECT_FLOAT_EQ(p2.x, 40 + 0.1f);
    EXPECT_FLOAT_EQ(p2.z, p1.z);
    EXPECT_FLOAT_EQ(p3.x, p2.x);
    EXPECT_FLOAT_EQ(p3.z, -40 + 0.3f);
    EXPECT_FLOAT_EQ(p4.x, p1.x);
    EXPECT_FLOAT_EQ(p4.z, p3.z);
    for (const Vec3& p : {p1, p2, p3, p4}) EXPECT_FLOAT_EQ(p.y, 1100 + 0.4f);
}

}  // namespace
}  // namespace quorvel::effects
