#pragma once

#include <QString>

namespace ds {
class Query;
}

// The company's identification in the single EMPRESA row, as the company profile edits
// it. Errors raise DbError.
namespace registers {

struct DadosEmpresa
{
    QString empresa, endereco, cidade, estado, cnpj, iestadual, telefone;
};

// Column widths of EMPRESA.
inline constexpr int kEmpresaLength = 40;
inline constexpr int kEnderecoLength = 40;
inline constexpr int kCidadeLength = 20;
inline constexpr int kEstadoLength = 2;
inline constexpr int kCnpjLength = 20;
inline constexpr int kIEstadualLength = 20;
inline constexpr int kTelefoneLength = 20;

// The first row, or false (and `dados` emptied) when the table has none.
bool LerDadosEmpresa(ds::Query &q, DadosEmpresa &dados);
// Writes the values as given (the caller trims them; UF is stored in upper case) into the
// row, or inserts it when the table is empty, in one transaction: a row that vanished
// between the two steps is an error, never a silent no-op. Only these columns change.
void SalvarDadosEmpresa(ds::Query &q, const DadosEmpresa &dados);

} // namespace registers
