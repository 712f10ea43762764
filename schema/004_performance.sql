-- Indexes found missing by the benchmark on ten years of a busy hotel.

-- A stay's check-out entry is found by its bill (NOTA = the reservation, no RESERVA):
-- the agreement report and the stay statement look it up once per reservation.
CREATE INDEX IX_FINANCEIRO_NOTA ON FINANCEIRO (NOTA);
