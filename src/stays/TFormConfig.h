#pragma once

#include "ui/common/Tela.h"

#include <QStringList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stays {

// The charging and printing settings ("Configuração de Tempo e Cobrança"): the stay is
// always charged by the day; the report output, the receipt width and the receipt
// printer are chosen here. Reads the EMPRESA row when created (DbError when it cannot).
class TFormConfig : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFormConfig(QWidget *parent = nullptr);

    // The printers installed on this computer; tests may replace the list.
    static std::function<QStringList()> &installedPrinters();

    void BitBtn3Click(); // Salvar
    void BitBtn1Click(); // Voltar

private:
    QGroupBox *radioGroup(const QString &name, const QString &caption, const QStringList &items, QButtonGroup *&buttons);

    QLabel *Label2;
    QGroupBox *RadioGroup1; // Periodo minimo
    QGroupBox *RadioGroup2; // Saida do relatorio
    QGroupBox *RadioGroup3; // Tipo de cupom
    QGroupBox *RadioGroup4; // Tolerancia
    QButtonGroup *m_periodo, *m_saida, *m_cupom, *m_tolerancia;
    QLabel *Label3;
    QComboBox *ComboBox1;   // Impressora do cupom
    QPushButton *BitBtn3, *BitBtn1;
};

} // namespace stays
