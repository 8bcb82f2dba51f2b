#pragma once

#include <random>

// The game's random source: uniform single-precision numbers in [0, 1).
// The fight procedures re-seed it before they draw.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float next() = 0;

    // floor(n * r + 1): a whole number from 1 to n.
    int oneTo(int n)
    {
        const int k = static_cast<int>(n * next() + 1.0f);
        return k > n ? n : k;
    }
};

class SystemRandom final : public RandomSource
{
public:
    SystemRandom() : m_engine(std::random_device{}()) {}
    void reseed() override { m_engine.seed(std::random_device{}()); }
    float next() override
    {
        float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine);
        return r < 1.0f ? r : 0.0f;
    }

private:
    std::mt19937 m_engine;
};
