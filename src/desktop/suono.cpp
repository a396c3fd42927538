#include "desktop/suono.h"

#include "desktop/programs.h"
#include "platform/conversions.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QApplication>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vatrel {
namespace {

constexpr int campioniAlSecondo = 11025;
constexpr int durataPredefinita = 20;
constexpr int durataMassima = std::numeric_limits<int>::max() / campioniAlSecondo;

void appendLittleEndian(std::string& bytes, int value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string wavHeader(int campioni) {
    std::string header = "RIFF";
    appendLittleEndian(header, campioni + 36, 4);
    header += "WAVEfmt ";
    appendLittleEndian(header, 16, 4); // size of the format
    appendLittleEndian(header, 1, 2);  // PCM
    appendLittleEndian(header, 1, 2);  // channels
    appendLittleEndian(header, campioniAlSecondo, 4);
    appendLittleEndian(header, campioniAlSecondo, 4); // bytes a second
    appendLittleEndian(header, 1, 2);                 // bytes a sample
    appendLittleEndian(header, 8, 2);                 // bits a sample
    header += "data";
    appendLittleEndian(header, campioni, 4);
    return header;
}

ProgramCall playerOf(const QString& file) {
    return firstInstalled({{"paplay", {file}}, {"pw-play", {file}}, {"aplay", {"-q", file}}});
}

/// Returns when the tone has ended, since its file lives no longer than this call.
void playTone(float frequenza, int millisecondi) {
    constexpr std::chrono::seconds playerStart{1};
    QTemporaryFile file;
    if (!file.open())
        return;
    const ProgramCall call = playerOf(file.fileName());
    if (call.program.isEmpty())
        return;
    file.write(QByteArray::fromStdString(CreaWavTono(frequenza, millisecondi)));
    file.close();
    runToEnd(call, std::chrono::milliseconds{millisecondi} + playerStart);
}

} // namespace

void Suona(std::string_view beepCome) {
    if (IsVuoto(beepCome)) {
        QApplication::beep();
        return;
    }
    const std::size_t separatore = beepCome.find(';');
    const std::string suono = trim(beepCome.substr(0, separatore));
    const std::string_view durata =
        separatore == std::string_view::npos ? "" : beepCome.substr(separatore + 1);

    const std::optional<double> frequenza = suono.empty() ? std::nullopt : ProvaInDoppio(suono);
    if (!frequenza) {
        if (EsisteFile(suono))
            launch(playerOf(fileArgument(suono)));
        return;
    }
    const std::optional<int> millisecondi =
        IsVuoto(durata) ? durataPredefinita : ProvaInLong(durata);
    if (ProvaInLong(suono) && millisecondi && *millisecondi > 0 && *millisecondi <= durataMassima)
        playTone(static_cast<float>(*frequenza), *millisecondi);
}

std::string CreaWavTono(float frequenza, int millisecondi) {
    const int campioni = InLong(static_cast<double>(millisecondi) * campioniAlSecondo / 1000);
    std::string wav = wavHeader(campioni);
    for (int i = 0; i < campioni; ++i) {
        const double onda = std::sin(2 * std::numbers::pi * frequenza * i / campioniAlSecondo);
        appendLittleEndian(wav, std::min(static_cast<int>((onda + 1) * 128), 255), 1);
    }
    return wav;
}

} // namespace vatrel
