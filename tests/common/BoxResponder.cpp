/*
 * Records each box through a hook and answers from the script or the default; destruction clears
 * the hook.
 */
#include "BoxResponder.h"

BoxResponder::BoxResponder()
{
    corvane::setBoxHook([this](const corvane::BoxRequest& request) {
        m_boxes.append(request);
        if (!m_script.isEmpty())
            return m_script.takeFirst();
        return request.defaultButton;
    });
}

BoxResponder::~BoxResponder()
{
    corvane::setBoxHook({});
}
