#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Plain RIFF wave files: 16-bit PCM, mono, 44.1 kHz.
constexpr int SampleRate = 44100;

QByteArray encodeWav(const std::vector<int16_t> &samples);

// Reads a file written by encodeWav; false (with a reason) for anything else.
bool decodeWav(const QByteArray &bytes, std::vector<int16_t> *samples, QString *error);
