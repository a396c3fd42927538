#include "services/numbering.h"

#include "context/settings.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vatrel {
namespace {

// Only a whole number within the range of a number counts as the highest. The file database keeps
// whatever another program wrote in a number's column: the bounds leave out a text, which it
// orders after every number, and a number beyond the range; the cast leaves out a fraction. The
// key's index still seeks the last number, and passes over only those.
constexpr std::string_view numeroIntero =
    "{campo} >= ? AND {campo} <= ? AND {campo} = CAST({campo} AS INTEGER)";

// Not MAX: a server whose statistics do not know the year yet would read all its rows for that.
constexpr std::string_view massimoDellAnno = "SELECT {campo} AS Massimo FROM {tabella}"
                                             " WHERE Anno = ? AND {intero}"
                                             " ORDER BY {campo} DESC LIMIT 1";

// The key begins with the year, so a plain MAX over several years would read all their rows. This
// hops along the key from each year to the next and takes the last number of each. A year that is
// no whole number is no year of the sequence.
constexpr std::string_view massimoDegliAnni = R"(
    WITH RECURSIVE Anni (Anno) AS (
        SELECT MIN(Anno) FROM {tabella} WHERE Anno >= ?
        UNION ALL
        SELECT (SELECT MIN(T.Anno) FROM {tabella} T WHERE T.Anno > Anni.Anno)
        FROM Anni WHERE Anni.Anno IS NOT NULL)
    SELECT MAX((SELECT T.{campo} FROM {tabella} T WHERE T.Anno = Anni.Anno AND {interoDiT}
                ORDER BY T.{campo} DESC LIMIT 1)) AS Massimo
    FROM Anni WHERE Anni.Anno <= ? AND Anni.Anno = CAST(Anni.Anno AS INTEGER))";

// Only when no number is left: the first year whose rows hold the last one.
constexpr std::string_view annoDellUltimo =
    "SELECT Anno FROM {tabella} WHERE Anno >= ? AND Anno <= ? AND Anno = CAST(Anno AS INTEGER)"
    " AND {campo} = ? ORDER BY Anno LIMIT 1";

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

std::string Istruzione(std::string_view sql, const Numerazione& numerazione) {
    const std::string campo{numerazione.campo};
    const auto intero = [&](const std::string& colonna) {
        return SostituisciSegnaposti(numeroIntero, {{"{campo}", colonna}});
    };
    return SostituisciSegnaposti(sql, {{"{intero}", intero(campo)},
                                       {"{interoDiT}", intero("T." + campo)},
                                       {"{tabella}", std::string{numerazione.tabella}},
                                       {"{campo}", campo}});
}

using Limiti = std::numeric_limits<int>;

int UltimoNumero(Context& context, const Numerazione& numerazione, Anni anni) {
    const auto massimo = [&](std::string_view sql, TabrixDatabase::Values parametri) {
        return context.ggDb.ApriRs(Istruzione(sql, numerazione), parametri)
            .LeggiCampo<int>("Massimo");
    };
    if (!numerazione.traAnni)
        return massimo(massimoDellAnno, {numerazione.anno, Limiti::min(), Limiti::max()});
    return massimo(massimoDegliAnni, {anni.primo, Limiti::min(), Limiti::max(), anni.ultimo});
}

constexpr std::string_view fonteEsaurita = "ProssimoNumero";

/// No number follows the last one: the error names the record that holds it, so that the user can
/// tell where the sequence ended.
[[noreturn]] void Esaurita(Context& context, const Numerazione& numerazione, Anni anni) {
    int anno = numerazione.anno;
    if (numerazione.traAnni) {
        const TabrixRecordset ultimo = context.ggDb.ApriRs(
            Istruzione(annoDellUltimo, numerazione), {anni.primo, anni.ultimo, Limiti::max()});
        if (!ultimo.Vuoto())
            anno = ultimo.LeggiCampo<int>("Anno");
    }
    throw Error{errors::overflow,
                concat("Numerazione esaurita: ", numerazione.oggetto, " ", anno, "/", Limiti::max(),
                       " ha l'ultimo numero possibile"),
                std::string{fonteEsaurita}};
}

int Successivo(Context& context, const Numerazione& numerazione, Anni anni, int numero) {
    if (numero == Limiti::max())
        Esaurita(context, numerazione, anni);
    return numero + 1;
}

/// One more than the highest number stored, looked for.
int Cerca(Context& context, const Numerazione& numerazione, Anni anni) {
    return Successivo(context, numerazione, anni, UltimoNumero(context, numerazione, anni));
}

// Within one transaction, a turn once taken is held until the transaction ends, and taking it
// again would only wait for nobody; but a level undone takes with it the turns taken inside it,
// and so Transaction forgets them all then. While the turn is held, no other desk draws a number
// of the table or deletes its rows (a deletion takes the turn too), and no transaction of this
// program deletes rows of a table whose numbers it draws. So after a number that went into the
// table just as it was given, and was said to, the next is that one plus one, as the highest
// number would say. A row of the field stored with any other number, or a number given and not
// said to be stored, sends the next back to the highest number stored. Another program of the
// suite knows no turn: a number that it took meanwhile sends UpdateNoKeyDoppia back to the highest
// number stored, however many it took.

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

/// The sequence numbers the field of the table in the year.
bool NumeraLAnno(const Ultimo& ultimo, const Numerazione& numerazione, int anno) {
    return sameText(ultimo.tabella, numerazione.tabella) &&
           sameText(ultimo.campo, numerazione.campo) && ultimo.primoAnno <= anno &&
           anno <= ultimo.ultimoAnno;
}

/// Whatever the sequences of the field knew of the year, after a row stored with a number that
/// they did not give.
void Dimentica(NumerazioniDellaTransazione& apprese, const Numerazione& numerazione, int anno) {
    std::erase_if(apprese.ultimi,
                  [&](const Ultimo& ultimo) { return NumeraLAnno(ultimo, numerazione, anno); });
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
        return Cerca(context, numerazione, anni);

    auto& ultimi = apprese->ultimi;
    const auto noto = std::ranges::find(ultimi, sequenza, &Ultimo::sequenza);
    const int numero = noto != ultimi.end() && noto->scritto
                           ? Successivo(context, numerazione, anni, noto->numero)
                           : Cerca(context, numerazione, anni);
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
void Annota(Context& context, const PendingRow& riga, const Numerazione& numerazione, int dato,
            int scritto) {
    NumerazioniDellaTransazione* apprese = Apprese(context);
    if (!apprese)
        return;
    const int anno = riga.ValoreCampo("Anno").integer();
    // The one sequence that gave this number, or whose last number it follows.
    auto& ultimi = apprese->ultimi;
    const auto diQuesta = [&](const Ultimo& ultimo) {
        return NumeraLAnno(ultimo, numerazione, anno) &&
               (ultimo.scritto ? ultimo.numero + 1 == dato : ultimo.numero == dato);
    };
    if (std::ranges::count_if(ultimi, diQuesta) != 1) {
        Dimentica(*apprese, numerazione, anno);
        return;
    }
    auto nota = *std::ranges::find_if(ultimi, diQuesta);
    Dimentica(*apprese, numerazione, anno);
    nota.numero = scritto;
    nota.scritto = true;
    ultimi.push_back(std::move(nota));
}

/// Stores the row under the number in its field, or, while that is taken, under the one after the
/// highest number stored by then.
int Memorizza(Context& context, PendingRow& riga, const Numerazione& numerazione) {
    constexpr int ricercheInPiu = 10;
    const std::string campo{numerazione.campo};
    for (int ricerca = 0;; ++ricerca) {
        const int numero = riga.ValoreCampo(campo).integer();
        bool salvata = false;
        try {
            salvata = riga.tryInsert();
        } catch (const Error& errore) {
            throw Error{errore.number(), errore.description(), "UpdateNoKeyDoppia"};
        }
        if (salvata)
            return numero;
        // Every look finds a higher number than the one taken, so only a writer that takes each
        // new one just before this row can outrun it.
        if (ricerca == ricercheInPiu)
            throw Error{errors::duplicateKey, concat("Chiave duplicata: ", campo, " ", numero),
                        "UpdateNoKeyDoppia"};
        PrendiTurno(context, numerazione.tabella);
        riga.ScriviCampo(campo, Cerca(context, numerazione, AnniDi(context, numerazione)));
    }
}

} // namespace

void NumeroScritto(Context& context, const PendingRow& riga, const Numerazione& numerazione) {
    const int numero = riga.ValoreCampo(numerazione.campo).integer();
    Annota(context, riga, numerazione, numero, numero);
}

int UpdateNoKeyDoppia(Context& context, PendingRow& riga, const Numerazione& numerazione) {
    const int dato = riga.ValoreCampo(numerazione.campo).integer();
    const int scritto = Memorizza(context, riga, numerazione);
    Annota(context, riga, numerazione, dato, scritto);
    return scritto;
}

} // namespace vatrel
