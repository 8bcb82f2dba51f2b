#pragma once

#include <QtGlobal>
#include <optional>
#include <random>

// A source of uniform single-precision numbers in [0, 1), started from a seed,
// so that the same seed gives the same numbers again.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(quint32 seed) = 0;
    virtual float next() = 0;

    // floor(n * r + 1): a whole number from 1 to n.
    int oneTo(int n)
    {
        const int k = static_cast<int>(n * next() + 1.0f);
        return k > n ? n : k;
    }
};

class SeededRandom final : public RandomSource
{
public:
    void seed(quint32 seed) override { m_engine.seed(seed); }
    float next() override
    {
        const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine);
        return r < 1.0f ? r : 0.0f;
    }

private:
    std::mt19937 m_engine;
};

// Where each fight's seed comes from.
class SeedSource
{
public:
    virtual ~SeedSource() = default;
    virtual quint32 nextSeed() = 0;
};

// The system's entropy, or one fixed seed for every fight (to replay one).
class SystemSeeds final : public SeedSource
{
public:
    explicit SystemSeeds(std::optional<quint32> fixed = std::nullopt) : m_fixed(fixed) {}
    quint32 nextSeed() override { return m_fixed ? *m_fixed : quint32(std::random_device{}()); }

    // The seed that the environment variable TRIGOZA_SEED names, if any.
    static std::optional<quint32> fromEnvironment();

private:
    std::optional<quint32> m_fixed;
};
