#pragma once

#include "desktop/pel_aiuto.h"
#include "frame/frame.h"

#include <string>

namespace vatrel {

/// The program's answers to the events of the look-up, for as long as it lives.
class scPelUtilPrg : public PelAiutoEventi {
public:
    explicit scPelUtilPrg(Frame& frame);
    ~scPelUtilPrg() override;

    scPelUtilPrg(const scPelUtilPrg&) = delete;
    scPelUtilPrg& operator=(const scPelUtilPrg&) = delete;

    void ClsMainMenuFrm() override;
    /// This program has no rules of its own on codes: it lets every decoding go ahead.
    bool ClsPrepDecod(PreparazioneDecod& decodifica) override;
    void LanciaKeyPrim(const std::string& chiave) override;
    void LanciaKeySec(const std::string& chiave) override;

private:
    Frame& frame_;
};

} // namespace vatrel
