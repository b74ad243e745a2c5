# The layers of the program, lowest first. Each entry is a folder (from the top of the source
# tree), a colon, and the folders whose headers files in it may include; a folder's own headers
# are always allowed. Every folder of sources under the ROOTS needs an entry: a new folder gets
# one here, with the layers it uses. Folders that do not exist yet are passed over.
set(LAYER_ROOTS app)
set(LAYERS
    "shared:"
    "datacomp: shared"
    "app/formats:"
    "app/toolkit: datacomp app/formats shared"
    "app/reports/engine:"
    "app/reports: app/reports/engine app/toolkit datacomp shared"
    "app/records: app/toolkit datacomp"
    "app/profile: app/toolkit datacomp"
    "app/backup: app/toolkit datacomp shared"
    "app/stats: app/reports app/reports/engine app/toolkit datacomp shared"
    "app/import: app/records app/backup app/stats app/toolkit datacomp shared"
    "app/shell: app/reports app/reports/engine app/records app/profile app/backup app/stats app/import app/toolkit app/formats datacomp shared"
    "app: app/shell")
