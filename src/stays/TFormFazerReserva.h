#pragma once

#include "ReservaHotel.h"
#include "platform/dataset/Query.h"
#include "ui/common/Tela.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace ds {
class DatasetModel;
}

namespace stays {

// The national guest registration form (FNRH), on A4.
inline constexpr const char *kFnrhTemplate = "Embratur.fr3";

// The one screen on which a stay is booked ("Reservar Quarto"), edited ("Editando
// Reserva") or checked in ("Fazer CheckIn"), as the hand-over values say. Opened with
// `arrivingReservation` > 0 in check-in mode, it checks in that booked reservation
// instead of a new walk-in stay.
class TFormFazerReserva : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFormFazerReserva(QWidget *parent = nullptr, int arrivingReservation = 0);

    QString mode() const { return m_mode; }
    int reservationNumber() const { return m_number; }

    void FormShow() override;
    void DBEdit2Exit();
    void FillRoom(const QString &roomCode);
    void ShowNights();
    void BtCalcTaxaClick();
    void BtFinanceiroClick();
    void SpeedButton2Click(); // guest search
    void SpeedButton4Click(); // room search
    void SpeedButton5Click(); // agreement search
    void Edit1Change();
    void DBGrid2DblClick();
    void SpeedButton9Click(); // "Novo" guest
    void SpeedButton7Click(); // search panel close
    void SpeedButton6Click(); // "Inserir" payment
    void BitBtn2Click();      // "Confirmar pagamento"
    void SpeedButton11Click();
    void SpeedButton8Click(); // "Excluir" payment
    void BitBtn3Click();      // save / confirm check-in
    void BitBtn1Click();      // "Ficha FNRH"

private:
    enum class Search { None, Guests, Rooms, Agreements };

    void buildScreen();
    void loadReservation(int id);
    void showNames();
    void setDates(const QDate &arrival);
    void lockRoom();
    void openSearch(Search kind);
    void runSearch();
    void setGuest(int id);
    // The dates typed; invalid when a field holds no date.
    QDate arrival() const;
    QDate departure() const;
    // The daily rate typed; false (and a message) when it is not an amount.
    bool dailyRate(double &value, bool tell);
    TReservaHotelDados record() const;
    void refuse(StayRefusal refusal);

    QString m_mode;
    int m_number = 0;        // the reservation's number; 0 until it has one
    bool m_existing = false; // a booked reservation being checked in
    int m_guest = 0;
    int m_agreement = 0;
    int m_tipoTaxa = 0;
    int m_porDiaria = 0;
    double m_taxaRate = 0;
    double m_fee = 0;
    Search m_search = Search::None;

    ds::Query m_busca;
    ds::Query m_formaPaga;
    ds::Query m_financeiro;
    ds::Query m_empresa;
    ds::Query m_clientes;
    ds::DatasetModel *m_buscaModel;
    ds::DatasetModel *m_financeiroModel;

    QLabel *Label11;                             // reservation number
    QLineEdit *DBEdit2;                          // room code
    QPushButton *SpeedButton4;
    QLabel *Label10;                             // room name
    QLineEdit *MaskEdit1, *MaskEdit2;            // arrival, departure
    QLabel *Label9;                              // agreement name
    QPushButton *SpeedButton5;
    QLabel *Label7;                              // guest name
    QPushButton *SpeedButton2;
    QLineEdit *DBEdit1;                          // daily rate
    QLabel *Label16, *Label18;                   // nights, total
    QLabel *LabelTaxas, *LabelUnidadeTaxa, *DBText1;
    QPlainTextEdit *DBMemo1;
    QLineEdit *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9; // trip data
    QSpinBox *SpinEdit1, *SpinEdit2;             // adults, children
    QTableView *DBGrid1;                         // payments
    QPushButton *SpeedButton6, *SpeedButton8;
    QLabel *Label23;                             // total of payments
    QPushButton *BitBtn3, *BitBtn1;

    QFrame *Panel10;                             // search panel
    QLabel *Label15;
    QLineEdit *Edit1;
    QTableView *DBGrid2;
    QPushButton *SpeedButton9, *SpeedButton7;

    QFrame *Panel8;                              // payment panel
    QLabel *Panel12;
    QPushButton *SpeedButton11;
    QComboBox *DBLookupComboBox1;
    QLineEdit *DBEdit10, *DBEdit11;              // description, amount
    QPushButton *BitBtn2;
};

// What a free tile of the board opens: when a booked reservation of the room covers
// today, asks whether to check that one in (and opens nothing on "Não"); otherwise
// the form as the hand-over values say.
void OpenReservationForm(QWidget *parent);

} // namespace stays
