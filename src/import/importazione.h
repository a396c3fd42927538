#pragma once

#include "context/context.h"
#include "context/transaction.h"
#include "import/file_di_testo.h"
#include "journal/movement_tables.h"
#include "platform/error.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// What is left of a run, which has already told the user how it went.
struct EsitoImportazione {
    std::string msMsgNonTrasf; ///< the log of what was refused
    int mlErrNonTrasf = 0;     ///< its number of lines
    /// Set when the transfer is to take over: the latest registration date of what waits in the
    /// work archive outside any invoice, this run's or an earlier one's, or day 0.
    std::optional<Date> dataTrasferimento;
};

class Importazione;

/// The lines of the file that a registration takes, both included.
struct RigheFile {
    int prima = 0;
    int ultima = 0;
};

/// The transaction of a registration that begins at the run's current line. Nothing of the
/// registration is kept unless it is confirmed, and only a registration that the journal would
/// take is confirmed: balanced, with its causal, every row on an account.
class RegistrazioneAperta {
public:
    /// `nome` is what the log calls it.
    RegistrazioneAperta(Importazione& importazione, Date dataReg,
                        std::string nome = "Registrazione");

    /// The key under which its header is stored.
    ChiaveMovimento chiave;

    /// It goes on to this line of the file.
    void FinoARiga(int riga) { righe_.ultima = riga; }
    /// The detail row numbered so in the movement comes from this line of the file.
    void RigaDelFile(int rigReg, int riga) { righeDelFile_[rigReg] = riga; }
    /// The VAT row numbered so in the movement comes from this line of the file.
    void RigaIvaDelFile(int rigaIva, int riga) { righeIvaDelFile_[rigaIva] = riga; }

    /// Commits it and gives true; or, when the journal would refuse it, undoes all of it, with the
    /// protocol that it took, the register that it raised and the accounts that it created, and
    /// logs why, naming its lines.
    bool Conferma();

private:
    Importazione& importazione_;
    std::optional<Transaction> transazione_;
    std::string nome_;
    RigheFile righe_;
    std::map<int, int> righeDelFile_;
    std::map<int, int> righeIvaDelFile_;
    Date dataReg_;
};

/// What a file holds, as the closing box of an interrupted run names it.
enum class ContenutoFile { Registrazioni, RigheTabelle };

/// Lines of a file that are another run's, and why: "di un'altra ditta o di un altro mese".
struct Tralasciate {
    std::string perche;
    std::vector<RigheFile> righe;
};

/// What a file of the run has given the books, line by line, so that the user who loads it again
/// knows which lines to take out of it.
struct FileDellaCorsa {
    std::string percorso;
    ContenutoFile contenuto = ContenutoFile::Registrazioni;
    bool aperto = false;
    bool finito = false;            ///< read to its end
    int ultimaConTesto = 0;         ///< the last line read that is not blank
    int ultimaPerLaCorsa = 0;       ///< of those, the last that was not passed over
    RigheFile conservate;           ///< from the first line stored to the last; none while 0
    std::vector<RigheFile> escluse; ///< lines of which nothing is stored, but which must stay
    std::vector<Tralasciate> tralasciate;

    /// "File MovPN1.txt: registrazioni importate dalle righe 2-9, tranne le righe 5-6; dalla riga
    /// 10 nulla è stato importato", or "File Zov.txt: registrazioni importate dalle righe 1, 3;
    /// righe 2, 4-5 di un'altra ditta o di un altro mese". Empty for a file that holds nothing but
    /// blank lines.
    std::string Frase() const;
};

/// The frame of an import run: hourglass, progress, the files and the place reached in them, the
/// log of what was refused, and the last word to the user. An object serves one run.
///
/// Each registration is written in a transaction of its own. An error ends the run, and those that
/// were completed before it stay in the work archive. Whatever ends a run before its files do, and
/// whenever a run refused or passed over a line, its closing box says of each file which of its
/// lines were stored: those are the lines to take out of it before it is loaded again, and no
/// other.
class Importazione {
public:
    explicit Importazione(Context& context) : context_{context} {}
    virtual ~Importazione() = default;

    Importazione(const Importazione&) = delete;
    Importazione& operator=(const Importazione&) = delete;

    /// Shows its own errors, each with the file and the line.
    EsitoImportazione Esegui();

    Context& context() const { return context_; }

    /// Names a file that the run is to read after the one it reads now, so that a run that stops
    /// first says that nothing of it was stored.
    void FileSeguente(std::string_view nome, ContenutoFile contenuto);
    /// Starts on a file, with the progress window under this title. Gives the file's path.
    std::string ApriFile(std::string_view nome, std::string_view titolo = "Caricamento Movimenti",
                         ContenutoFile contenuto = ContenutoFile::Registrazioni);
    /// The next line, valid until the following one; the file is closed when there is none.
    std::optional<std::string_view> LeggiRiga();
    /// A total of 0 is unknown. The window lets other events run, which may open a box, so while a
    /// registration is open the figures wait for its commit.
    void Passo(int fatti, int totale = 0);

    /// The line being worked on, from 1; 0 when the work is on the file as a whole.
    int NumeroRiga() const { return riga_; }
    /// "MovPN1.txt, riga 12".
    std::string Posizione() const;
    /// "MovPN1.txt, righe 12-15", or a single line as Posizione gives it.
    std::string Posizione(RigheFile righe) const;
    /// The error with the position as its source.
    Error ConPosizione(const Error& errore) const;

    /// What these lines of the open file hold is stored.
    void Conservate(RigheFile righe);
    /// Nothing of these lines of the open file is stored, and a file loaded again needs them: they
    /// were refused. A run that refused a line names in its closing box the lines that it stored;
    /// in a tables file, such a line is a refusal.
    void Escluse(RigheFile righe);
    /// The line just read is another run's, and stays in the file for it: the closing box names it
    /// with why, among the lines that the run neither stored nor refused.
    void Tralascia(std::string_view perche);
    /// A line that stores nothing by itself, but that a file loaded again needs: a table's
    /// definition, or a row that the table already has.
    void Premessa(RigheFile righe);
    /// What the run tells of its tables before its closing box, whatever ends it.
    void Rapporto(std::string testo) { rapporto_ = std::move(testo); }

protected:
    struct Conclusione {
        bool trasferibile = false; ///< the transfer takes over
        bool interrotta = false;   ///< the user stopped the run
        std::string avviso;        ///< shown after the log
    };

    /// The import itself. A transaction that it opens must end with it, error or not.
    virtual Conclusione Carica() = 0;

    /// For work on a line that was read earlier.
    void SuRiga(int numero) { riga_ = numero; }

    /// Adds a line to the log; the lines of the file that it names, if any, are among the excluded.
    void AnnotaRifiuto(std::string_view motivo, std::optional<RigheFile> righe);
    /// Logs a registration that is not stored, with why and where: "Registrazione 3 senza causale
    /// (prinot.txt, righe 4-5)".
    void Rifiuta(std::string_view nome, std::string_view motivo, RigheFile righe);
    /// Nothing was refused: neither a registration nor a line of a tables file.
    bool SenzaRifiuti() const { return esito_.mlErrNonTrasf == 0 && !rifiutataTabella_; }
    /// No registration was refused, whatever a tables file had.
    bool RegistrazioniTutte() const { return esito_.mlErrNonTrasf == 0; }
    /// A line was passed over for another run.
    bool ConTralasciate() const;

private:
    friend class RegistrazioneAperta;

    Conclusione CaricaInAttesa();
    void MostraConclusione(const Conclusione& conclusione);
    void MostraRapporto();
    std::string Rifiuti() const { return esito_.mlErrNonTrasf == 0 ? "" : esito_.msMsgNonTrasf; }
    std::string Raggiunto() const;
    Date DataDaTrasferire() const;
    FileDellaCorsa& FileAperto();

    Context& context_;
    EsitoImportazione esito_;
    std::unique_ptr<VelkAvanzamento> avanzamento_;
    std::optional<FileDiTesto> file_;
    std::vector<FileDellaCorsa> files_;
    std::size_t corrente_ = 0; ///< the file being read, or the last one read
    std::string percorso_;
    std::string rapporto_;
    int fatti_ = 0;
    int totale_ = 0;
    int righeLette_ = 0;
    int riga_ = 0;
    int perLaCorsaPrima_ = 0;       ///< ultimaPerLaCorsa before the line just read
    bool tralasciate_ = false;      ///< a line was refused or passed over
    bool rifiutataTabella_ = false; ///< a line of a tables file was refused
    Date ultimaDataReg_;
};

/// The accounting year of a registration date, if the books are open at that date.
std::optional<int> AnnoDaDataReg(const Context& context, std::optional<Date> dataReg);

} // namespace vatrel
