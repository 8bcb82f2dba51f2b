/*
 * Synthesises the seven fight sounds as floating-point signals and turns them into 16-bit samples.
 * Small building blocks (a seeded xorshift noise source, a one-pole low-pass, a biquad band-pass,
 * an attack-decay envelope, a harmonic buzz, an echo and a mixer) are combined by one function per
 * sound, each with its own fixed seed. The output therefore depends only on this code and the
 * floating-point maths. normalise fades out the end, scales each signal to a peak of -1 dBFS and
 * rounds it, and synthesiseSounds pairs each result with its file name.
 */
#include "sounds.h"

#include "wavefile.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <numbers>

namespace {

using Signal = std::vector<double>;
constexpr double TwoPi = 2 * std::numbers::pi;

// xorshift32: a fixed, platform-independent noise source.
class Noise
{
public:
    // The seed must be non-zero, because xorshift maps a zero state to zero forever.
    explicit Noise(uint32_t seed) : m_state(seed) {}
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Maps the 32-bit state onto [-1, 1): 0 gives -1, 2^31 gives 0, and 2^32 - 1 gives just
        // under 1.
        return double(m_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state;
};

class LowPass
{
public:
    // Each call moves the output by the fraction m_a toward the input, starting from 0. A higher
    // cutoff gives a larger m_a, so the output follows the input faster.
    explicit LowPass(double cutoff) : m_a(1 - std::exp(-TwoPi * cutoff / SampleRate)) {}
    double operator()(double x) { return m_y += m_a * (x - m_y); }

private:
    double m_a;
    double m_y = 0;
};

// Resonant band-pass (constant 0 dB peak gain).
class BandPass
{
public:
    // Biquad band-pass with numerator b0, 0, -b0, all divided by a0 = 1 + alpha. A larger q gives
    // a smaller alpha and a narrower band.
    BandPass(double centre, double q)
    {
        const double w = TwoPi * centre / SampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        m_b0 = alpha / a0;
        m_a1 = -2 * std::cos(w) / a0;
        m_a2 = (1 - alpha) / a0;
    }
    double operator()(double x)
    {
        // Direct form I: it uses the input from two samples back and the last two outputs, all
        // starting at zero.
        const double y = m_b0 * (x - m_x2) - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Truncates, so a length is rounded down to a whole sample.
int samplesFor(double seconds) { return int(seconds * SampleRate); }
double timeOf(int i) { return double(i) / SampleRate; }

// Rises over `attack` seconds, then decays with time constant `decay`.
double envelope(double t, double attack, double decay)
{
    // Zero before t = 0, then a linear rise over attack, multiplied by a decay that starts at t =
    // 0 rather than at the end of the rise. With attack 0.01 and decay 0.1, t = 0.005 gives 0.5 *
    // exp(-0.05), about 0.476. Attack 0 means full level at once.
    if (t < 0)
        return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

// A feedback echo: every `delay` seconds a copy `gain` times as loud.
void addEcho(Signal *s, double delay, double gain, double damping)
{
    // Works in place, so each echo is fed from samples that already hold the earlier echoes, and
    // the repeats shrink by gain each time. One low-pass state runs across the whole signal. The
    // signal never grows, so echoes past its end are lost.
    const int d = samplesFor(delay);
    LowPass soften(damping);
    for (size_t i = size_t(d); i < s->size(); ++i)
        (*s)[i] += gain * soften((*s)[i - size_t(d)]);
}

// A band-limited buzz (sum of harmonics) along a pitch curve; phase is kept
// continuous so pitch glides do not click.
template<typename Pitch>
Signal buzz(double seconds, Pitch pitch, int harmonics, double tilt)
{
    // Phase accumulates sample by sample from the current pitch. Harmonic k is weighted 1/k^tilt,
    // and harmonics at 8000 Hz or above are left out: at 2000 Hz, 40 requested harmonics keep only
    // k = 1..3.
    Signal s(size_t(samplesFor(seconds)));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double f = pitch(timeOf(int(i)));
        phase += TwoPi * f / SampleRate;
        double v = 0;
        for (int k = 1; k <= harmonics && k * f < 8000; ++k)
            v += std::sin(k * phase) / std::pow(k, tilt);
        s[i] = v;
    }
    return s;
}

void mixInto(Signal *dst, const Signal &src, double at, double gain)
{
    // dst never grows, so any part of src that runs past its end is cut off.
    const size_t start = size_t(samplesFor(at));
    for (size_t i = 0; i < src.size() && start + i < dst->size(); ++i)
        (*dst)[start + i] += gain * src[i];
}

Signal gunshot(double seconds, uint32_t seed, double crackDecay, double tailDecay, double bodyCutoff)
{
    Signal s(size_t(samplesFor(seconds)));
    Noise noise(seed);
    LowPass crackLow(6000), body(bodyCutoff), tail(700);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(int(i));
        const double n = noise.next();
        // Noise minus its 6 kHz low-pass leaves the high part of the noise, the sharp crack.
        const double crack = (n - crackLow(n)) * envelope(t, 0.0003, crackDecay);
        // The thump's pitch starts at 45 + 90 = 135 Hz and falls toward 45 Hz.
        phase += TwoPi * (45 + 90 * std::exp(-t / 0.03)) / SampleRate;
        const double thump = std::sin(phase) * envelope(t, 0.001, 0.07);
        s[i] = 1.6 * crack + 1.3 * body(n) * envelope(t, 0.0005, 0.05) + 0.9 * thump
             + 0.5 * tail(n) * envelope(t, 0.01, tailDecay);
    }
    return s;
}

Signal enemyShoot()
{
    // A longer, slower-decaying tail and a 0.13 s echo; userShoot is shorter, with a higher body
    // cutoff and a 0.028 s echo.
    Signal s = gunshot(0.95, 0x5eed0001u, 0.004, 0.28, 1500);
    addEcho(&s, 0.13, 0.38, 1800);
    return s;
}

Signal userShoot()
{
    Signal s = gunshot(0.5, 0x5eed0002u, 0.008, 0.09, 3200);
    addEcho(&s, 0.028, 0.25, 4000);
    return s;
}

// Spur rowels: a few inharmonic metal partials struck in quick succession.
Signal spurJingle(Noise *noise)
{
    // Three strikes about 28 ms apart, each shifted by up to ±6 ms, with every partial detuned by
    // up to ±1%. Later strikes are quieter (1, 0.75, 0.5) and ring longer (35, 55, 75 ms).
    static constexpr double Partials[] = {2637, 3520, 4699, 6272, 7459};
    Signal s(size_t(samplesFor(0.25)));
    for (int strike = 0; strike < 3; ++strike) {
        const double at = 0.028 * strike + 0.006 * noise->next();
        for (double f : Partials) {
            const double detune = 1 + 0.01 * noise->next();
            for (size_t i = 0; i < s.size(); ++i) {
                const double t = timeOf(int(i)) - at;
                if (t >= 0)
                    s[i] += std::sin(TwoPi * f * detune * t) * envelope(t, 0.0005, 0.035 + 0.02 * strike) * (1.0 - 0.25 * strike);
            }
        }
    }
    return s;
}

Signal enemyAppear()
{
    const double length = 0.9;
    // Pitch rises from 98 Hz by a factor of 1.5 over 0.9 s, ending near 147 Hz.
    Signal s = buzz(length, [](double t) { return 98 * std::pow(1.5, t / 0.9); }, 6, 1.4);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(int(i));
        const double tremolo = 0.75 + 0.25 * std::sin(TwoPi * 7 * t);
        const double fade = std::min(1.0, t / 0.3) * std::min(1.0, (length - t) / 0.15);
        s[i] *= 0.35 * tremolo * fade;
    }
    // Both jingles draw from one noise source, so the second comes out different from the first.
    Noise noise(0x5eed0003u);
    mixInto(&s, spurJingle(&noise), 0.05, 0.5);
    mixInto(&s, spurJingle(&noise), 0.42, 0.45);
    return s;
}

// A voiced sound shaped by two vowel formants.
Signal voice(double seconds, const std::function<double(double)> &pitch, double f1, double f2, uint32_t seed)
{
    // A 40-harmonic buzz plus breath noise runs through band-passes at the formants f1 and f2,
    // mixed 1.4 to 0.9, then through a 2500 Hz low-pass.
    Signal src = buzz(seconds, pitch, 40, 1.0);
    Noise breath(seed);
    BandPass a(f1, 4), b(f2, 5);
    LowPass warm(2500);
    for (double &v : src) {
        const double x = v + 0.3 * breath.next();
        v = warm(1.4 * a(x) + 0.9 * b(x));
    }
    return src;
}

Signal userDie()
{
    const double length = 0.95;
    // Pitch falls linearly from 150 Hz to 80 Hz with a 5 Hz vibrato of ±2.5%. The 0.45 s fade-out
    // begins at 0.5 s.
    Signal s = voice(length, [](double t) { return (150 - 70 * t / 0.95) * (1 + 0.025 * std::sin(TwoPi * 5 * t)); },
                     550, 900, 0x5eed0004u);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(int(i));
        s[i] *= std::min(1.0, t / 0.12) * std::min(1.0, (length - t) / 0.45);
    }
    return s;
}

Signal thud(uint32_t seed)
{
    // A sine falling from 78 Hz toward 38 Hz, plus noise low-passed at 260 Hz that is louder but
    // dies away faster.
    Signal s(size_t(samplesFor(0.3)));
    Noise noise(seed);
    LowPass dull(260);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(int(i));
        phase += TwoPi * (38 + 40 * std::exp(-t / 0.04)) / SampleRate;
        s[i] = std::sin(phase) * envelope(t, 0.002, 0.08) + 2.5 * dull(noise.next()) * envelope(t, 0.001, 0.04);
    }
    return s;
}

Signal enemyDie()
{
    const double cry = 0.34;
    Signal s(size_t(samplesFor(0.7)));
    // The cry rises from 260 Hz to 380 Hz in the first 0.06 s, then falls by 560 Hz per second to
    // about 223 Hz at 0.34 s. The thud lands at 0.36 s, just after the cry ends.
    Signal voiced = voice(cry, [](double t) { return t < 0.06 ? 260 + 2000 * t : 380 - 560 * (t - 0.06); },
                          800, 1250, 0x5eed0005u);
    for (size_t i = 0; i < voiced.size(); ++i) {
        const double t = timeOf(int(i));
        voiced[i] *= std::min(1.0, t / 0.02) * std::min(1.0, (cry - t) / 0.12);
    }
    mixInto(&s, voiced, 0, 1.0);
    mixInto(&s, thud(0x5eed0006u), 0.36, 0.8);
    return s;
}

Signal userMessage()
{
    // Each note is a struck tone made of four partials at these ratios, gains and decays; the
    // second note starts 0.11 s after the first.
    static constexpr double Ratios[] = {1.0, 2.0, 2.76, 5.4};
    static constexpr double Gains[] = {1.0, 0.45, 0.3, 0.12};
    static constexpr double Decays[] = {0.3, 0.18, 0.1, 0.05};
    Signal s(size_t(samplesFor(0.95)));
    const double notes[][2] = {{0.0, 1046.5}, {0.11, 1568.0}};
    for (const auto &note : notes) {
        for (int p = 0; p < 4; ++p) {
            for (size_t i = 0; i < s.size(); ++i) {
                const double t = timeOf(int(i)) - note[0];
                if (t >= 0)
                    s[i] += Gains[p] * std::sin(TwoPi * note[1] * Ratios[p] * t) * envelope(t, 0.002, Decays[p]);
            }
        }
    }
    return s;
}

Signal userOutOfBullets()
{
    Signal s(size_t(samplesFor(0.16)));
    Noise noise(0x5eed0007u);
    BandPass hammer(3300, 7), cylinder(2100, 6), ring(5200, 30);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(int(i));
        const double n = noise.next();
        // The envelopes shape only the noise going in, so each band-pass keeps ringing after its
        // burst. ring, with q 30, rings longest, and the cylinder burst comes 45 ms after the
        // other two.
        s[i] = 3 * hammer(n * envelope(t, 0.0002, 0.002)) + 2 * cylinder(n * envelope(t - 0.045, 0.0002, 0.0015))
             + 4 * ring(n * envelope(t, 0.0001, 0.0008));
    }
    return s;
}

std::vector<int16_t> normalise(Signal s)
{
    // Fades the last 5 ms linearly to zero so the sound ends without a click; the very last sample
    // is multiplied by 0.
    const size_t fade = size_t(samplesFor(0.005));
    for (size_t i = 0; i < fade && i < s.size(); ++i)
        s[s.size() - 1 - i] *= double(i) / double(fade);
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    // Puts the peak at 32767 * 10^(-1/20), about 29204 (-1 dBFS). A silent signal gets gain 0
    // instead of a division by zero.
    const double gain = peak > 0 ? 32767 * std::pow(10.0, -1.0 / 20) / peak : 0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = int16_t(std::lround(s[i] * gain));
    return out;
}

} // namespace

std::vector<Sound> synthesiseSounds()
{
    // This order becomes the order of the sound products in assetgen, and so of its messages.
    return {
        {QStringLiteral("enmy_apr.wav"), normalise(enemyAppear())},
        {QStringLiteral("enmy_sht.wav"), normalise(enemyShoot())},
        {QStringLiteral("user_die.wav"), normalise(userDie())},
        {QStringLiteral("enmy_die.wav"), normalise(enemyDie())},
        {QStringLiteral("user_msg.wav"), normalise(userMessage())},
        {QStringLiteral("user_blt.wav"), normalise(userOutOfBullets())},
        {QStringLiteral("user_sht.wav"), normalise(userShoot())},
    };
}
