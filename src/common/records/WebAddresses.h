#pragma once
// The web addresses of the maker and its products. Windows append their fixed
// page names ("/update.htm", "/tunemill.txt") to these bare addresses, so none
// ends in "/". The link opener hands them on in their own letter case.

#include <QString>

// The maker's web server: the live update's version text and release pages.
// $TUNEMILL_UPDATE_URL overrides it (a loopback server in tests).
QString MakerWebAddress();
// The product's home page; also the URL tag of every ripped file.
QString ProductWebAddress();
QString ProductMirrorAddress();
QString OtherProductAddress1();
QString OtherProductAddress2();
QString OtherProductAddress3();
