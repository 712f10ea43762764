-- The guest search finds its text anywhere in a guest's name (upper case), CPF, mobile or
-- phone. Four UTF8 comparisons a guest read all 20,000 guests of a busy hotel in about
-- 80 ms; one byte-wise comparison over this narrow copy takes under 10. The triggers keep
-- the copy in the transaction that changes the guest, so every terminal searches what is
-- committed. Character set NONE: LIKE compares the text's UTF8 bytes and its wildcards
-- work, which they do not on OCTETS.
CREATE TABLE CLIENTES_BUSCA (
  ID INTEGER NOT NULL,
  TEXTO VARCHAR(400) CHARACTER SET NONE,
  CONSTRAINT PK_CLIENTES_BUSCA PRIMARY KEY (ID)
);

SET TERM ^ ;

-- A line feed between the fields: no search box can type one.
CREATE FUNCTION TEXTO_BUSCA_CLIENTE (NOME VARCHAR(40), CNPJ VARCHAR(18), FONE VARCHAR(18), FAX VARCHAR(18))
RETURNS VARCHAR(400) CHARACTER SET NONE
AS
BEGIN
  RETURN CAST(COALESCE(UPPER(NOME), '') || ASCII_CHAR(10) || COALESCE(CNPJ, '') || ASCII_CHAR(10)
              || COALESCE(FONE, '') || ASCII_CHAR(10) || COALESCE(FAX, '') AS VARCHAR(400) CHARACTER SET NONE);
END^

CREATE TRIGGER CLIENTES_BUSCA_GRAVA FOR CLIENTES ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (UPDATING AND OLD.ID <> NEW.ID) THEN
    DELETE FROM CLIENTES_BUSCA WHERE ID = OLD.ID;
  UPDATE OR INSERT INTO CLIENTES_BUSCA (ID, TEXTO)
  VALUES (NEW.ID, TEXTO_BUSCA_CLIENTE(NEW.NOME, NEW.CNPJ, NEW.FONE, NEW.FAX))
  MATCHING (ID);
END^

SET TERM ; ^

-- A site made before this file has guests already.
INSERT INTO CLIENTES_BUSCA (ID, TEXTO)
SELECT c.ID, TEXTO_BUSCA_CLIENTE(c.NOME, c.CNPJ, c.FONE, c.FAX)
FROM CLIENTES c
WHERE NOT EXISTS (SELECT 1 FROM CLIENTES_BUSCA b WHERE b.ID = c.ID);

SET TERM ^ ;

-- Made last: a site that has it has the whole file.
CREATE TRIGGER CLIENTES_BUSCA_APAGA FOR CLIENTES ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM CLIENTES_BUSCA WHERE ID = OLD.ID;
END^

SET TERM ; ^
