#include "services/numbering.h"

#include "context/settings.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vatrel {
namespace {

// Not MAX: a server whose statistics do not know the year yet would read all its rows for that.
constexpr std::string_view massimoDellAnno = "SELECT {campo} AS Massimo FROM {tabella}"
                                             " WHERE Anno = ? ORDER BY {campo} DESC LIMIT 1";

// The key begins with the year, so a plain MAX over several years would read all their rows. This
// hops along the key from each year to the next and takes the last number of each.
constexpr std::string_view massimoDegliAnni = R"(
    WITH RECURSIVE Anni (Anno) AS (
        SELECT MIN(Anno) FROM {tabella} WHERE Anno >= ?
        UNION ALL
        SELECT (SELECT MIN(T.Anno) FROM {tabella} T WHERE T.Anno > Anni.Anno)
        FROM Anni WHERE Anni.Anno IS NOT NULL)
    SELECT MAX((SELECT MAX(T.{campo}) FROM {tabella} T WHERE T.Anno = Anni.Anno)) AS Massimo
    FROM Anni WHERE Anni.Anno <= ?)";

/// The years whose rows a sequence numbers.
struct Anni {
    int primo = 0;
    int ultimo = 0;

    bool contiene(int anno) const { return primo <= anno && anno <= ultimo; }
};

Anni AnniDi(const Context& context, const Numerazione& numerazione) {
    if (!numerazione.traAnni)
        return {numerazione.anno, numerazione.anno};
    Anni anni{std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    if (const int annoAzzera = InIntero(LeggiVarGlob(context, "Coge.AnnoAzzera"))) {
        if (numerazione.anno < annoAzzera)
            anni.ultimo = annoAzzera - 1;
        else
            anni.primo = annoAzzera;
    }
    return anni;
}

int UltimoNumero(Context& context, const Numerazione& numerazione, Anni anni) {
    const auto massimo = [&](std::string_view sql, TabrixDatabase::Values parametri) {
        const std::string statement =
            SostituisciSegnaposti(sql, {{"{tabella}", std::string{numerazione.tabella}},
                                        {"{campo}", std::string{numerazione.campo}}});
        return context.ggDb.ApriRs(statement, parametri).LeggiCampo<int>("Massimo");
    };
    if (!numerazione.traAnni)
        return massimo(massimoDellAnno, {numerazione.anno});
    return massimo(massimoDegliAnni, {anni.primo, anni.ultimo});
}

constexpr std::string_view fonteEsaurita = "ProssimoNumero";

int Successivo(int numero) {
    if (numero == std::numeric_limits<int>::max())
        throw overflowError();
    return numero + 1;
}

// Within one transaction, a turn once taken is held until the transaction ends, and taking it
// again would only wait for nobody; but a level undone takes with it the turns taken inside it,
// and so Transaction forgets them all then. While the turn is held, no other desk draws a number
// of the table or deletes its rows (a deletion takes the turn too), and no transaction of this
// program deletes rows of a table whose numbers it draws. So after a number that went into the
// table just as it was given, and was said to, the next is that one plus one, as the highest
// number would say. A row of the field stored with any other number, or a number given and not
// said to be stored, sends the next back to the highest number stored. Another program of the
// suite knows no turn: a number that it took meanwhile is passed over as UpdateNoKeyDoppia always
// did.

std::string Sequenza(const Numerazione& numerazione, Anni anni) {
    return concat(toLower(numerazione.tabella), " ", toLower(numerazione.campo), " ", anni.primo,
                  " ", anni.ultimo);
}

/// What the open transaction knows; none outside a Transaction.
NumerazioniDellaTransazione* Apprese(Context& context) {
    return context.ggDb.transactionDepth() > 0 && context.numerazioni ? &*context.numerazioni
                                                                      : nullptr;
}

void PrendiTurno(Context& context, std::string_view tabella) {
    NumerazioniDellaTransazione* apprese = Apprese(context);
    const std::string chiave = toLower(tabella);
    if (apprese && std::ranges::find(apprese->turni, chiave) != apprese->turni.end())
        return;
    context.ggDb.awaitTurn(tabella);
    if (apprese)
        apprese->turni.push_back(chiave);
}

using Ultimo = NumerazioniDellaTransazione::Ultimo;

bool NumeraLAnno(const Ultimo& ultimo, std::string_view campo, int anno) {
    return sameText(ultimo.campo, campo) && ultimo.primoAnno <= anno && anno <= ultimo.ultimoAnno;
}

/// Whatever the sequences of the field knew of the year, after a row stored with a number that
/// they did not give.
void Dimentica(NumerazioniDellaTransazione& apprese, std::string_view campo, int anno) {
    std::erase_if(apprese.ultimi,
                  [&](const Ultimo& ultimo) { return NumeraLAnno(ultimo, campo, anno); });
}

} // namespace

bool NumerazioneEsaurita(const Error& errore) {
    return errore.source() == fonteEsaurita;
}

void AttendiTurno(TabrixDatabase& db, std::string_view tabella) {
    db.awaitTurn(tabella);
}

int ProssimoNumero(Context& context, const Numerazione& numerazione) {
    PrendiTurno(context, numerazione.tabella);
    const Anni anni = AnniDi(context, numerazione);
    const std::string sequenza = Sequenza(numerazione, anni);
    NumerazioniDellaTransazione* apprese = Apprese(context);
    if (!apprese)
        return Successivo(UltimoNumero(context, numerazione, anni));

    auto& ultimi = apprese->ultimi;
    const auto noto = std::ranges::find(ultimi, sequenza, &Ultimo::sequenza);
    const int numero = noto != ultimi.end() && noto->scritto
                           ? Successivo(noto->numero)
                           : Successivo(UltimoNumero(context, numerazione, anni));
    if (noto != ultimi.end())
        ultimi.erase(noto);
    ultimi.push_back({.sequenza = sequenza,
                      .tabella = std::string{numerazione.tabella},
                      .campo = std::string{numerazione.campo},
                      .primoAnno = anni.primo,
                      .ultimoAnno = anni.ultimo,
                      .numero = numero});
    return numero;
}

namespace {

/// The row went in under `scritto`, having been given `dato`.
void Annota(Context& context, const PendingRow& riga, std::string_view campo, int dato,
            int scritto) {
    NumerazioniDellaTransazione* apprese = Apprese(context);
    if (!apprese)
        return;
    const int anno = riga.ValoreCampo("Anno").integer();
    // The one sequence that gave this number, or whose last number it follows.
    auto& ultimi = apprese->ultimi;
    const auto diQuesta = [&](const Ultimo& ultimo) {
        return NumeraLAnno(ultimo, campo, anno) &&
               (ultimo.scritto ? ultimo.numero + 1 == dato : ultimo.numero == dato);
    };
    if (std::ranges::count_if(ultimi, diQuesta) != 1) {
        Dimentica(*apprese, campo, anno);
        return;
    }
    auto nota = *std::ranges::find_if(ultimi, diQuesta);
    Dimentica(*apprese, campo, anno);
    nota.numero = scritto;
    nota.scritto = true;
    ultimi.push_back(std::move(nota));
}

} // namespace

void NumeroScritto(Context& context, const PendingRow& riga, std::string_view campo) {
    const int numero = riga.ValoreCampo(campo).integer();
    Annota(context, riga, campo, numero, numero);
}

int UpdateNoKeyDoppia(Context& context, PendingRow& riga, std::string_view campo) {
    const int dato = riga.ValoreCampo(campo).integer();
    const int scritto = UpdateNoKeyDoppia(riga, campo);
    Annota(context, riga, campo, dato, scritto);
    return scritto;
}

int UpdateNoKeyDoppia(PendingRow& riga, std::string_view campo) {
    constexpr int tentativiInPiu = 10;
    for (int tentativo = 0;; ++tentativo) {
        const int numero = riga.ValoreCampo(campo).integer();
        bool salvata = false;
        try {
            salvata = riga.tryInsert();
        } catch (const Error& errore) {
            throw Error{errore.number(), errore.description(), "UpdateNoKeyDoppia"};
        }
        if (salvata)
            return numero;
        if (tentativo == tentativiInPiu)
            throw Error{errors::duplicateKey, concat("Chiave duplicata: ", campo, " ", numero),
                        "UpdateNoKeyDoppia"};
        riga.ScriviCampo(campo, Successivo(numero));
    }
}

} // namespace vatrel
