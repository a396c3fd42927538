#include "services/numbering.h"

#include "context/settings.h"
#include "platform/conversions.h"
#include "platform/text.h"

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

int UltimoNumero(Context& context, const Numerazione& numerazione) {
    const auto massimo = [&](std::string_view sql, TabrixDatabase::Values anni) {
        const std::string statement =
            SostituisciSegnaposti(sql, {{"{tabella}", std::string{numerazione.tabella}},
                                        {"{campo}", std::string{numerazione.campo}}});
        return context.ggDb.ApriRs(statement, anni).LeggiCampo<int>("Massimo");
    };
    if (!numerazione.traAnni)
        return massimo(massimoDellAnno, {numerazione.anno});

    int primoAnno = std::numeric_limits<std::int16_t>::min();
    int ultimoAnno = std::numeric_limits<std::int16_t>::max();
    if (const int annoAzzera = InIntero(LeggiVarGlob(context, "Coge.AnnoAzzera"))) {
        if (numerazione.anno < annoAzzera)
            ultimoAnno = annoAzzera - 1;
        else
            primoAnno = annoAzzera;
    }
    return massimo(massimoDegliAnni, {primoAnno, ultimoAnno});
}

int Successivo(int numero) {
    if (numero == std::numeric_limits<int>::max())
        throw overflowError();
    return numero + 1;
}

} // namespace

void AttendiTurno(TabrixDatabase& db, std::string_view tabella) {
    db.awaitTurn(tabella);
}

int ProssimoNumero(Context& context, const Numerazione& numerazione) {
    AttendiTurno(context.ggDb, numerazione.tabella);
    return Successivo(UltimoNumero(context, numerazione));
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
