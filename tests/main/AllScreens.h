/*
 * Builds each dialog on demand from a list of name and factory pairs, for tests that open every
 * screen in turn. A caller invokes open() per entry and owns the widget it returns. Some factories
 * first write to the database or set the shared hand-over values, so they need a logon connected
 * to the demo site. The check-out screens share one step that occupies room 0101 before they are
 * built.
 */
#pragma once

// Every dialog of the program, opened as its command opens it on the demo pousada, for the
// tests that walk them all (screen reader names, bad input). The main window is not here:
// each walk builds it its own way.

#include "access/TFormAcessos.h"
#include "access/TFormManSen.h"
#include "access/TFormProtecao.h"
#include "data/HandOver.h"
#include "data/Historico.h"
#include "data/TFormErro.h"
#include "data/TLogon.h"
#include "finance/TFormCaixa.h"
#include "finance/TFormFormaPaga.h"
#include "finance/TFormImpCaixa.h"
#include "finance/TFormMovFinanceiro.h"
#include "finance/TFormRelConvenio.h"
#include "registers/TFormCategoria.h"
#include "registers/TFormCliente.h"
#include "registers/TFormEmpresa.h"
#include "registers/TFormQuartos.h"
#include "stays/Checkout.h"
#include "stays/TFormConfig.h"
#include "stays/TFormFazerReserva.h"
#include "stays/TFormFecharConta.h"
#include "stays/TFormInsItens2.h"
#include "stays/TFormSaida.h"
#include "stays/TFormTipoReserva.h"
#include "stock/TFormBuscaFor.h"
#include "stock/TFormEstIni.h"
#include "stock/TFormForne.h"
#include "stock/TFormLcPro.h"
#include "stock/TFormMovEst.h"
#include "stock/TFormProd.h"
#include "stock/TFormTipos.h"
#include "stock/TformEstBalanco.h"
#include "stock/TformEstFicha.h"
#include "ui/common/Mensagem.h"
#include "ui/main/TFormConfCor.h"
#include "ui/main/TFormLimpeza.h"
#include "ui/main/TFrmHotelMap.h"
#include "ui/setup/TFormPrimeiroInicio.h"
#include "ui/setup/TFormSetupRede.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace test {

// One entry per dialog; every open() call builds a fresh widget.
struct Screen
{
    // The dialog's class name as a string literal, used to identify the entry.
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
};

// Room 0101 is occupied with a line on its bill before the check-out screens open.
inline std::vector<Screen> allScreens(data::TLogon &logon, const QString &home)
{
    // Captures logon by reference, so the returned factories must not outlive the logon passed in.
    const auto occupy = [&logon] {
        // Blocks room 0101 under bill 9, started today at 14:00.
        logon.Logon.execute(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 9, INICIADATA = current_date, "
                                           "INICIAHORA = '14:00' where CODIGO = '0101'"));
        // Inserts the 2 × 5,50 line only when the room has no consumption yet, so opening several
        // check-out screens does not pile up lines.
        if (logon.Logon.execute(QStringLiteral("select count(*) from CONSUMO where QUARTO = '0101'")).rows.at(0).at(0).toInt() == 0)
            logon.Logon.execute(QStringLiteral("insert into CONSUMO (ID, QUARTO, CODIGO, QUANT, VALOR, NOME) "
                                               "values (gen_id(CONSUMO, 1), '0101', 1, 2, 5.5, 'AGUA')"));
    };
    // home is captured by value, so the factories keep their own copy of the path.
    return {
        {"TFormProtecao", [] { return std::make_unique<acesso::TFormProtecao>(); }},
        {"TFormAcessos", [] { return std::make_unique<acesso::TFormAcessos>(); }},
        {"TFormManSen", [] { return std::make_unique<acesso::TFormManSen>(); }},
        {"TFormHistorico", [] { return std::make_unique<data::TFormHistorico>(); }},
        {"TFormErro", [] { return std::make_unique<data::TFormErro>(); }},
        {"TFormMensagem",
         [] {
             return std::make_unique<ui::TFormMensagem>(QStringLiteral("Atenção"), QStringLiteral("Texto"),
                                                        QStringLiteral("2"));
         }},
        {"TFormSetupRede", [home] { return std::make_unique<ui::TFormSetupRede>(home); }},
        {"TFormPrimeiroInicio",
         [home] { return std::make_unique<ui::TFormPrimeiroInicio>(home + QStringLiteral("/vazia")); }},
        {"TFormLimpeza",
         [] { return std::make_unique<ui::TFormLimpeza>(QStringLiteral("0103"), QStringLiteral("Quarto casal")); }},
        {"TFormCaixa", [] { return std::make_unique<finance::TFormCaixa>(); }},
        {"TFormFormaPaga", [] { return std::make_unique<finance::TFormFormaPaga>(); }},
        {"TFormImpCaixa", [] { return std::make_unique<finance::TFormImpCaixa>(); }},
        {"TFormMovFinanceiro", [] { return std::make_unique<finance::TFormMovFinanceiro>(); }},
        {"TFormRelConvenio", [] { return std::make_unique<finance::TFormRelConvenio>(); }},
        {"TFormConfig", [] { return std::make_unique<stays::TFormConfig>(); }},
        {"TFormInsItens2",
         [occupy] {
             // Runs inside the factory, just before the form is built, not when the list is made.
             occupy();
             auto form = std::make_unique<stays::TFormInsItens2>();
             // The room is set after construction, which is why the form is held in a named
             // pointer before it is returned.
             form->setRoomCode(QStringLiteral("0101"));
             return std::unique_ptr<QWidget>(std::move(form));
         }},
        {"TFormSaida",
         [occupy] {
             occupy();
             return std::make_unique<stays::TFormSaida>(QStringLiteral("0101"), QStringLiteral("Quarto casal"));
         }},
        {"TFormFecharConta",
         [occupy, &logon] {
             occupy();
             // The account is read for 0101 at the current time, after occupy has given the room
             // its bill and consumption.
             return std::make_unique<stays::TFormFecharConta>(
                 stays::LerConta(logon, QStringLiteral("0101"), QDateTime::currentDateTime()));
         }},
        {"TFormTipoReserva", [] { return std::make_unique<stays::TFormTipoReserva>(); }},
        {"TFormFazerReserva",
         [] {
             // These hand-over values ask for a check-in on room 0102 today. They are set only
             // around the form's construction and cleared right after, so later screens start
             // without them.
             data::handOverText = QStringLiteral("0102#Fazer CheckIn");
             data::handOverDate = QDate::currentDate();
             data::checkInRequested = true;
             auto form = std::make_unique<stays::TFormFazerReserva>();
             data::clearHandOver();
             return std::unique_ptr<QWidget>(std::move(form));
         }},
        {"TFormLcPro", [] { return std::make_unique<stock::TFormLcPro>(); }},
        {"TFormForne", [] { return std::make_unique<stock::TFormForne>(); }},
        {"TFormBuscaFor", [] { return std::make_unique<stock::TFormBuscaFor>(); }},
        {"TFormProd", [] { return std::make_unique<stock::TFormProd>(); }},
        {"TFormTipos", [] { return std::make_unique<stock::TFormTipos>(); }},
        {"TFormMovEst", [] { return std::make_unique<stock::TFormMovEst>(); }},
        // Closing it records the initial stock: of a demo product.
        {"TFormEstIni",
         [] { return std::make_unique<stock::TFormEstIni>(QStringLiteral("1"), QStringLiteral("ÁGUA MINERAL")); }},
        {"TformEstBalanco", [] { return std::make_unique<stock::TformEstBalanco>(); }},
        {"TformEstFicha", [] { return std::make_unique<stock::TformEstFicha>(); }},
        {"TFormCliente", [] { return std::make_unique<registers::TFormCliente>(); }},
        {"TFormQuartos", [] { return std::make_unique<registers::TFormQuartos>(); }},
        {"TFormCategoria", [] { return std::make_unique<registers::TFormCategoria>(); }},
        {"TFormEmpresa", [] { return std::make_unique<registers::TFormEmpresa>(); }},
        {"TFormConfCor", [] { return std::make_unique<ui::TFormConfCor>(); }},
        {"TFrmHotelMap", [] { return std::make_unique<ui::TFrmHotelMap>(); }},
    };
}

} // namespace test
