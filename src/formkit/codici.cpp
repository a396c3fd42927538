#include "formkit/codici.h"

#include "context/ini.h"
#include "context/settings.h"
#include "desktop/guarded.h"
#include "desktop/schermo.h"
#include "formkit/campi.h"
#include "formkit/frm_msg_com.h"
#include "platform/conversions.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

/// The user may keep a list for each kind of account, besides the one for all of them.
std::string ColonnePersonali(const Context& context, const Ricerca& ricerca,
                             std::string_view digitato) {
    const std::string chiave = concat(TabellaDi(ricerca.codici.tipo).tipo, "Campi");
    std::string colonne;
    if (ricerca.codici.tipo == TipoCodice::Conto) {
        const std::string tipo =
            DecTipoContoPref(ricerca.codici.selettore, digitato, ricerca.tasto);
        if (tipo != "0")
            colonne = LeggiParPersonale(context, "Help", chiave + tipo);
    }
    if (IsVuoto(colonne))
        colonne = LeggiParPersonale(context, "Help", chiave);
    return startsWithText(colonne, ",No,") ? std::string{} : colonne;
}

std::string CartellaImmagini(const Context& context) {
    std::string cartella = LeggiIni(context, "Base", "DirImgArt").value_or("");
    if (IsVuoto(cartella))
        cartella = LeggiIni(context, "Base", "DirImmagini").value_or("");
    if (isAbsolutePath(cartella))
        return cartella;
    return CompletaPercorso({}, LeggiIni(context, "Base", "DriveDB").value_or(""), cartella);
}

LatoImmagine LatoDaLettera(std::string_view lettera) {
    if (sameText(lettera, "A"))
        return LatoImmagine::Sopra;
    if (sameText(lettera, "B"))
        return LatoImmagine::Sotto;
    return sameText(lettera, "S") ? LatoImmagine::Sinistra : LatoImmagine::Destra;
}

std::optional<ImmagineArticolo> LeggiImmaginiArticoli(const Context& context) {
    const auto leggi = [&](std::string_view chiave, std::string_view predefinito) {
        return LeggiParPersonale(context, "Articoli", chiave, predefinito);
    };
    if (!IsSi(leggi("Immagini", "N")))
        return std::nullopt;

    const std::string dove = leggi("ImgDove", "D");
    const bool inAltezza = isOneOf(dove, {"A", "B"});
    const QSize schermo = SchermoCorrente().intero.size() * twipPerPixel;
    const int metaSchermo = (inAltezza ? schermo.height() : schermo.width()) / 2;
    const auto spazio = ProvaInLong(leggi("ImgSpazio", inAltezza ? "2000" : "5000"));
    return ImmagineArticolo{.DirImgArt = CartellaImmagini(context),
                            .DoveMostraImg = LatoDaLettera(dove),
                            .spazio = std::min(metaSchermo, spazio.value_or(0)),
                            .ImgRapVertOriz =
                                ProvaInDoppio(leggi("ImgRapVertOriz", "0")).value_or(0),
                            .ImgDimReali = IsSi(leggi("ImgDimReali", "S"))};
}

/// A preference that cannot be read does not keep the window from opening.
void ApplicaPreferenze(FormKit& kit, Ricerca& ricerca, std::string_view digitato) {
    const Context& context = kit.context;
    const TipoCodice tipo = ricerca.codici.tipo;
    bestEffort([&] {
        ricerca.colonne += "," + ColonnePersonali(context, ricerca, digitato);
        ricerca.ForzaPassThrough =
            IsSi(LeggiParPersonale(context, "Help", concat(TabellaDi(tipo).tipo, "SQLPass")));
        if (tipo == TipoCodice::Conto) {
            ricerca.CFHelpRic11 = LeggiParPersonale(context, "Tutti", "CFHelpRic11");
            ricerca.CFHelpRic12 = LeggiParPersonale(context, "Tutti", "CFHelpRic12");
        }
    });
    if (tipo != TipoCodice::Articolo)
        return;
    bestEffort([&] {
        if (!kit.immaginiArticoli)
            kit.immaginiArticoli = LeggiImmaginiArticoli(context);
        ricerca.immagine = *kit.immaginiArticoli;
    });
}

void NascondiFormNoHelp(const LoadedForms& forms) {
    for (Form* form : forms) {
        if (form->oiNoHelp > 0 && form->isVisible()) {
            form->oiNoHelp = 2;
            form->hide();
        }
    }
}

/// The user's key for this type of code, else the one that gsDecodHelpAbil stands for.
int TastoAutomatico(const Context& context, TipoCodice tipo) {
    if (context.gbDecodHelpPersKey) {
        const std::string chiave = concat("Hlp", TabellaDi(tipo).tipo);
        const int funzione = ProvaInIntero(LeggiParPersonale(context, "Tutti", chiave)).value_or(0);
        if (funzione != 0)
            return tasti::F1 - 1 + funzione;
    }
    if (sameText(context.gsDecodHelpAbil, "C"))
        return tasti::F2;
    if (sameText(context.gsDecodHelpAbil, "D"))
        return tasti::F3;
    return -(std::max(ProvaInIntero(context.gsDecodHelpAbil).value_or(0), 0) + 1);
}

/// True when the user chose a code. A look-up that finds nothing is tried once with the other key.
bool RicercaAutomatica(Form& form, int index, const Codici& codici) {
    Ricerca ricerca{.codici = codici,
                    .tasto = TastoAutomatico(form.context(), codici.tipo),
                    .RetZeroRec = true};
    EsitoRicerca esito = ApriHelp(form, index, ricerca);
    if (esito == EsitoRicerca::NessunaRiga) {
        ricerca.tasto = ricerca.tasto == tasti::F2 ? tasti::F3 : tasti::F2;
        esito = ApriHelp(form, index, ricerca);
    }
    return esito == EsitoRicerca::Scelta;
}

/// With a text to look for, the look-up opens by itself on a code that does not exist.
std::optional<Record> DecodCampoCore(Form& form, int index, const RichiestaDecod& richiesta,
                                     const std::optional<std::string>& daCercare) {
    TextBox& campo = form.txt(index);
    const auto decodifica = [&] {
        return form.kit().ogPelAiuti.DecodificaInControllo(richiesta, campo, form.lab(index));
    };
    std::optional<Record> riga = decodifica();
    if (riga || !daCercare || IsVuoto(campo.Text()) ||
        sameText(form.context().gsDecodHelpAbil, "N") ||
        form.kit().Forms.FormCaricata(frmMsgCom::nome))
        return riga;

    const std::string prima = campo.Text();
    campo.SetText(*daCercare);
    if (RicercaAutomatica(form, index, richiesta.codici))
        return decodifica();
    campo.SetText(prima);
    return std::nullopt;
}

} // namespace

EsitoRicerca ApriHelp(Form& form, int index, Ricerca ricerca) {
    if (ricerca.tasto >= 0 && (ricerca.tasto < tasti::F2 || ricerca.tasto > tasti::F12))
        return EsitoRicerca::Annullata;

    FormKit& kit = form.kit();
    TextBox& campo = form.txt(index);
    ApplicaPreferenze(kit, ricerca, campo.Text());
    NascondiFormNoHelp(kit.Forms);
    return kit.ogPelAiuti.ApriRicerca(ricerca, campo, form.lab(index));
}

std::optional<Record> DecodCampo(Form& form, int index, const RichiestaDecod& richiesta,
                                 bool diretta) {
    if (diretta || richiesta.soloDecod)
        return DecodCampoCore(form, index, richiesta, std::nullopt);

    RichiestaDecod completa = richiesta;
    Codici& codici = completa.codici;
    std::string daCercare = form.txt(index).Text();
    // An inactive article is refused in both kinds of field, but only ArticoloCod still lists it.
    if (codici.tipo == TipoCodice::Conto)
        daCercare = FormattaCodice(daCercare);
    else if (codici.tipo == TipoCodice::Articolo)
        codici.filtro = FiltroArticoliAttivi(form.context(), codici.filtro);
    else if (codici.tipo == TipoCodice::ArticoloCod)
        codici.tipo = TipoCodice::Articolo;
    return DecodCampoCore(form, index, completa, daCercare);
}

std::optional<Record> DecodContoTxt(Form& form, int index, std::string_view tipoPartita,
                                    bool ricercaAutomatica) {
    TextBox& campo = form.txt(index);
    const std::string digitato = campo.Text();
    campo.SetText(FormattaCodice(digitato));
    const Codici conti{.tipo = TipoCodice::Conto, .selettore = std::string{tipoPartita}};
    return DecodCampoCore(form, index, {.codici = conti},
                          ricercaAutomatica ? std::optional{digitato} : std::nullopt);
}

void FormattaContoTxt(Form& form, int index) {
    TextBox& campo = form.txt(index);
    campo.SetText(FormattaCodice(campo.Text()));
    SelezionaTesto(form);
}

} // namespace vatrel
