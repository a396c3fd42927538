#include "import/forms/scelta_file.h"

#include "desktop/qt_text.h"
#include "platform/paths.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vatrel {
namespace {

bool Modificabile(const QFileInfo& file) {
    return QFileInfo{file.absolutePath()}.isWritable() && (!file.exists() || file.isWritable());
}

} // namespace

std::optional<std::string> ScegliFile(Form& form, std::string_view titolo,
                                      std::string_view attuale) {
    const QFileInfo iniziale{toQt(nativePath(attuale))};
    QFileDialog codFile{&form, toQt(titolo), iniziale.absolutePath(), "Testo (*.txt)"};
    codFile.selectFile(iniziale.fileName());
    codFile.setLabelText(QFileDialog::LookIn, "Cerca in:");
    codFile.setLabelText(QFileDialog::FileName, "&Nome file:");
    codFile.setLabelText(QFileDialog::FileType, "Tipo file:");
    codFile.setLabelText(QFileDialog::Accept, "&Apri");
    codFile.setLabelText(QFileDialog::Reject, "Annulla");

    while (codFile.exec() == QDialog::Accepted) {
        const QString scelto = codFile.selectedFiles().value(0);
        if (Modificabile(QFileInfo{scelto}))
            return scelto.toStdString();
        form.context().user.msgCom(
            {.psLabel = "Il file è di sola lettura o si trova in una cartella protetta"});
    }
    return std::nullopt;
}

} // namespace vatrel
