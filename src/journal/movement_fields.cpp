#include "journal/movement_fields.h"

#include "platform/text.h"

#include <optional>

namespace vatrel {
namespace {

std::string campo(std::string_view nome, std::string_view suffisso) {
    return std::string{nome}.append(suffisso);
}

} // namespace

void ScriviConto(PendingRow& riga, std::string_view suffisso, const CodiceConto& conto) {
    riga.ScriviCampo(campo("Gruppo", suffisso), conto.gruppo)
        .ScriviCampo(campo("Mastro", suffisso), conto.mastro)
        .ScriviCampo(campo("Conto", suffisso), conto.conto);
}

CodiceConto LeggiConto(const Record& riga, std::string_view suffisso) {
    return {riga.LeggiCampo(campo("Gruppo", suffisso)), riga.LeggiCampo(campo("Mastro", suffisso)),
            riga.LeggiCampo(campo("Conto", suffisso))};
}

void ScriviPartita(PendingRow& riga, const Partita& partita) {
    ScriviConto(riga.ScriviCampo("TipoPartita", partita.tipo), "Partita", partita.codice);
}

Partita LeggiPartita(const Record& riga) {
    return {riga.LeggiCampo("TipoPartita"), LeggiConto(riga, "Partita")};
}

void ScriviCPartita(PendingRow& riga, const Partita& partita) {
    ScriviConto(riga.ScriviCampo("TipoCPartita", partita.tipo), "CPartita", partita.codice);
}

void ScriviDocumento(PendingRow& riga, const RifDocumento& documento) {
    riga.ScriviCampo("PreDoc", documento.prefisso)
        .ScriviCampo("NumDoc", documento.numero)
        .ScriviCampo("DataDoc", documento.data);
}

RifDocumento LeggiDocumento(const Record& riga) {
    return {riga.LeggiCampo("PreDoc"), riga.LeggiCampo("NumDoc"), riga.LeggiCampo<Date>("DataDoc")};
}

void ScriviProtocollo(PendingRow& riga, const RifProtocollo& protocollo) {
    riga.ScriviCampo("PreProt", protocollo.prefisso)
        .ScriviCampo("NumProt", protocollo.numero)
        .ScriviCampo("DataProt", protocollo.data);
}

RifProtocollo LeggiProtocollo(const Record& riga) {
    return {riga.LeggiCampo("PreProt"), riga.LeggiCampo<int>("NumProt"),
            riga.LeggiCampo<Date>("DataProt")};
}

void ScriviChiaveMovimento(PendingRow& riga, ChiaveMovimento chiave) {
    riga.ScriviCampo("Anno", chiave.anno).ScriviCampo("NumReg", chiave.numReg);
}

ChiaveMovimento LeggiChiaveMovimento(const Record& riga) {
    return {riga.LeggiCampo<int>("Anno"), riga.LeggiCampo<int>("NumReg")};
}

ChiaveFattura FatturaDiMovimento(const Record& testata) {
    return {testata.LeggiCampo<int>("AnnoFat"), testata.LeggiCampo<int>("NumRifFat")};
}

namespace {

/// The column as a whole number, or nothing when it holds something else: a text or a fraction.
std::optional<int> InteroDi(const Record& testata, std::string_view campo) {
    const Value& valore = testata.ValoreCampo(campo);
    if (valore.isNull())
        return 0;
    try {
        // A fraction is no number of a key or of an invoice, however it would round.
        const int intero = valore.integer();
        if (valore.number() != static_cast<double>(intero))
            return std::nullopt;
        return intero;
    } catch (const Error& errore) {
        if (!errore.isUnreadableValue())
            throw;
        return std::nullopt;
    }
}

} // namespace

ChiaveScritta LeggiChiaveScritta(const Record& testata) {
    ChiaveScritta letta{.testo = concat(testata.ValoreCampo("Anno").text(), "/",
                                        testata.ValoreCampo("NumReg").text())};
    const std::optional<int> anno = InteroDi(testata, "Anno");
    const std::optional<int> numero = InteroDi(testata, "NumReg");
    if (anno && numero)
        letta.chiave = ChiaveMovimento{*anno, *numero};
    else
        letta.campo = anno ? "NumReg" : "Anno";
    return letta;
}

RiferimentoFattura RiferimentoDiMovimento(const Record& testata) {
    using Stato = RiferimentoFattura::Stato;
    const std::optional<int> numero = InteroDi(testata, "NumRifFat");
    if (!numero)
        return {.stato = Stato::NonValido, .campo = "NumRifFat"};
    const std::optional<int> anno = InteroDi(testata, "AnnoFat");
    if (!anno)
        return {.stato = Stato::NonValido, .campo = "AnnoFat"};
    // Of half a reference, the column at fault is the half that is missing.
    if ((*numero == 0) != (*anno == 0))
        return {.stato = Stato::NonValido, .campo = *numero == 0 ? "NumRifFat" : "AnnoFat"};
    if (*numero == 0)
        return {};
    return {.stato = Stato::Fattura, .fattura = {*anno, *numero}};
}

bool InDare(const Record& riga) {
    return sameText(riga.LeggiCampo("DareAvere"), DareAvere::dare);
}

} // namespace vatrel
