#pragma once

#include <string>
#include <string_view>

namespace vatrel {

/// Plays the user's sound: the desktop's beep when the setting is empty, a tone for
/// "hertz;milliseconds", else the file that it names. A setting that is no tone plays nothing, and
/// neither does a desktop without a player.
void Suona(std::string_view beepCome);

/// A sine wave as a WAV file: 8 bits, mono, 11025 samples a second.
std::string CreaWavTono(float frequenza, int millisecondi);

} // namespace vatrel
