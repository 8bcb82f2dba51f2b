#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct Sound
{
    QString fileName; // e.g. "enmy_sht.wav"
    std::vector<int16_t> samples; // 44.1 kHz mono, peak at -1 dBFS
};

// The seven fight sounds, synthesised from noise and tones with a fixed seed:
// the same program always gives the same samples.
std::vector<Sound> synthesiseSounds();
