#pragma once

#include "RelConvenio.h"
#include "ui/common/Tela.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace finance {

// The agreement report ("Relatorio por convenio"): the reservations of one agreement
// arriving in a period, what each owes and has paid, in the preview; the statement of
// the last reservation processed stays on the screen.
class TFormRelConvenio : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError without a data module or when the agreements cannot be read.
    explicit TFormRelConvenio(QWidget *parent = nullptr);

    // The run behind the screen, with the last report's data.
    const RelConvenio &relatorio() const { return m_relatorio; }

    void BitBtn2Click(); // Relatorio por convenio
    void BitBtn1Click(); // Voltar

private:
    void mostrarUltima();

    RelConvenio m_relatorio;
    ds::Query Convenios;

    QComboBox *DBLookupComboBox1;
    QRadioButton *RadioReservados, *RadioOcupados, *RadioCheckout, *RadioTodos;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QPushButton *BitBtn2, *BitBtn1;
    QLabel *lblReserva, *lblQuarto, *lblPagamentos, *lblDias, *lblDiarias, *lblAPagar;
    QPlainTextEdit *Memo1;
};

} // namespace finance
