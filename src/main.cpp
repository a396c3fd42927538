#include "dialogs/forms/frm_can_mo_sca.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "dialogs/forms/frm_vatrel.h"
#include "frame/programma.h"

int main(int argc, char** argv) {
    using namespace vatrel;
    return Main(argc, argv, {.numero = 46},
                {
                    tipoForm<frmVatrel>,
                    tipoForm<frmCanMoSca>,
                    tipoForm<frmConMoFat>,
                });
}
