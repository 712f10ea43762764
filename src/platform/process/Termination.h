#pragma once

namespace proc {

// Ends the program on SIGTERM, SIGINT and SIGHUP. The handler only records the request;
// the event loop then ends every loop that runs (modal windows included) and every one
// that starts afterwards, so control unwinds to main(), which returns with status 0.
// Statements run on the GUI thread, so the one in progress finishes first. Call after
// QCoreApplication exists and after the database client is loaded (it installs its own
// handlers, see db::keepEngineOnSignals).
void endOnTerminationSignals();

// True once such a signal arrived: code that would go on after a loop ended asks this.
bool terminationRequested();

} // namespace proc
