#include "dialogs/forms/frm_can_mo_sca.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "dialogs/forms/frm_vatrel.h"
#include "frame/programma.h"
#include "import/forms/frm_car_mo_fat.h"
#include "import/forms/frm_car_zov_paghe.h"
#include "import_suppliers/forms/frm_car_ag_viag.h"
#include "import_suppliers/forms/frm_car_fat_for.h"

int main(int argc, char** argv) {
    using namespace vatrel;
    return Main(argc, argv, {.numero = 46},
                {
                    tipoForm<frmVatrel>,
                    tipoForm<frmCanMoSca>,
                    tipoForm<frmConMoFat>,
                    tipoForm<frmCarMoFat>,
                    tipoForm<frmCarZovPaghe>,
                    tipoForm<frmCarFatFor>,
                    tipoForm<frmCarAgViag>,
                });
}
