#pragma once

#include "ui/common/Tela.h"
#include "platform/dataset/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace stays {

// Adds one consumption line to a room's open bill ("Incluir Consumo"). The check-out
// screen sets the room code and, when it knows it, the bill it shows; otherwise the
// room's current bill is taken when the window opens. The line is added only while that
// bill is still open.
class TFormInsItens2 : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFormInsItens2(QWidget *parent = nullptr);

    void setRoomCode(const QString &roomCode);
    void setBillNumber(int billNumber) { m_bill = billNumber; }

    void FormShow() override;
    void Edit1Exit();
    void SpeedButton1Click(); // F2: product lookup
    void BitBtn1Click();      // Confirmar
    void BitBtn2Click();      // F11-Retornar

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the product of `code`; false (and empty texts) when there is none.
    bool showProduct(const QString &code);

    ds::Query m_produto;
    int m_bill = -1;          // -1: not known yet
    QString m_shownCode;      // the code whose name and price are on screen

    QLabel *Label5, *Label1;  // "Quarto", room code
    QLabel *Label3;           // "Produto"
    QLineEdit *Edit1;
    QPushButton *SpeedButton1;
    QLabel *Label4;           // product name
    QLabel *Label6;           // "Quantidade"
    QLineEdit *Edit3;
    QLabel *Label7, *Label2;  // "Valor", unit price
    QPushButton *BitBtn1, *BitBtn2;
};

} // namespace stays
