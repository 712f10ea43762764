#pragma once

#include "Checkout.h"
#include "ui/common/Tela.h"

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace ds {
class DatasetModel;
}

namespace stays {

// The check-out of an occupied room ("Conferencia do quarto"): when the stay began, its
// charge, the room's consumption with the payments already taken on account, and the way
// to the receipt and to the account closing.
class TFormSaida : public ui::Tela
{
    Q_OBJECT
public:
    TFormSaida(const QString &roomCode, const QString &roomName, QWidget *parent = nullptr);

    void FormShow() override;
    void BitBtn2Click(); // recompute
    void DBGrid1CellClick(const QModelIndex &index);
    void SpeedButton9Click(); // F3 - Incluir produto
    void BitBtn1Click();      // Imprimir Cupom
    void BitBtn3Click();      // Check-out / Pagamento
    void SpeedButton4Click(); // Voltar sem check-out

    const Conta &conta() const { return m_conta; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the account again and shows it; false (after saying why) when it cannot be read.
    bool loadAccount();
    void showAccount();
    // FixBillNumber: the bill the room keeps from now on; 0 after telling the operator why
    // there is none.
    int fixBillNumber();
    void deleteLine(int row);

    Conta m_conta;
    ds::DatasetModel *m_model;

    QLabel *Label11, *Label4;                      // room code and name
    QLabel *Label10, *Label12, *Label8, *Label7;   // start date and time, today and now
    QLabel *Label9, *Label15, *Label17;            // days, "1", further days
    QLabel *Label18, *Label19;                     // minimum and excess lines
    QTableView *DBGrid1;
    QPushButton *SpeedButton9;
    QLabel *Label23, *Label25;                     // consumption and grand totals
    QLabel *LabelPago, *LabelSaldoTitulo, *LabelSaldo; // paid on account; to pay or change
    QLabel *Label26;                               // bill number (hidden)
    QPushButton *SpeedButton4, *BitBtn1, *BitBtn3;
};

// Opens the check-out of a room, as the room board does for an occupied tile.
void OpenCheckOut(QWidget *parent, const QString &roomCode, const QString &roomName);

} // namespace stays
