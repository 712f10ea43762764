#pragma once

#include "ui/common/Tela.h"

class QLabel;
class QPushButton;

namespace ui {

// Releases a cleaned room: "Liberar quarto" sets it free.
class TFormLimpeza : public Tela
{
    Q_OBJECT
public:
    TFormLimpeza(const QString &roomCode, const QString &roomName, QWidget *parent = nullptr);

    void BitBtn3Click();
    void SpeedButton4Click();

private:
    QLabel *Label11;
    QLabel *Label4;
    QPushButton *BitBtn3;
    QPushButton *SpeedButton4;
};

} // namespace ui
